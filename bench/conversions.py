"""Times whole conversions by tessary, beside those of the office programs that are installed.

Usage: python3 bench/conversions.py [RUNS]

The solar site is a DXF of 10 KB whose insertions of blocks make 960,000 lines. The pictures, a one-bit scan
20000 pixels square, one of a palette 8000 square, one of 24 bits 5000 square and a photograph of 10000 by 7000
pixels as a JPEG, are converted by tessary alone. Each program is timed as a user runs it: it has been started
before, and its first run of each conversion, which reads its files into the cache and makes LibreOffice's
profile, is not counted. LibreOffice gets a profile of its own, so that one that is open is left alone. Prints
the best time of each, tessary's peak memory, and its ratio to the fastest of the others.
"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
TESSARY = ROOT / "build/release/package/tessary"
WRITE_PHOTO = ROOT / "build/release/benchmarks/write_photo"


def office(directory):
    """Return the start of a LibreOffice conversion, with a profile in the directory."""
    profile = pathlib.Path(directory, "office-profile").as_uri()
    return ["soffice", f"-env:UserInstallation={profile}", "--headless", "--convert-to"]


def measure(command, output, runs):
    """Return the best seconds and the peak megabytes of a command that writes the output, or None if it is
    not installed. LibreOffice answers 0 also when it has written nothing."""
    if not shutil.which(command[0]):
        return None
    output = pathlib.Path(output)
    results = []
    for _ in range(runs + 1):
        output.unlink(missing_ok=True)
        start = time.perf_counter()
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        if status != 0 or not output.is_file() or output.stat().st_size == 0:
            sys.exit(f"failed: {command}")
        results.append((time.perf_counter() - start, usage.ru_maxrss / 1024))
    return min(results[1:])


def rivals(source, target):
    """Return the other programs' commands for a conversion, each with the file it writes."""
    stem = pathlib.Path(source).stem
    if pathlib.Path(source).suffix in (".bmp", ".jpg"):
        return {}
    if target == "png":
        command = office(os.getcwd()) + ["png", "--outdir", "other", source]
        return {"LibreOffice": (command, f"other/{stem}.png")}
    if target == "dxf":
        return {"ogr2ogr": (["ogr2ogr", "-f", "DXF", "other.dxf", source], "other.dxf")}
    return {
        "LibreOffice": (office(os.getcwd()) + ["csv", "--outdir", "other", source], f"other/{stem}.csv"),
        "Gnumeric": (["ssconvert", source, "other.csv"], "other.csv"),
    }


def report(name, source, target, runs):
    """Print one line of the table."""
    output = f"out.{target}"
    seconds, megabytes = measure([str(TESSARY), "convert", source, output], output, runs)
    timed = {rival: measure(*conversion, runs) for rival, conversion in rivals(source, target).items()}
    others = {rival: result[0] for rival, result in timed.items() if result}
    line = f"{name:13} {seconds * 1000:6.0f} ms {megabytes:4.0f} MB"
    if others:
        line += f"  ratio {seconds / min(others.values()):.2f}  "
        line += ", ".join(f"{rival} {best * 1000:.0f} ms" for rival, best in others.items())
    print(line, flush=True)


def main():
    """Write each workload and convert it."""
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    targets = {"dxf": "dxf", "wmf": "png"}
    with tempfile.TemporaryDirectory() as directory:
        os.chdir(directory)
        for name in ("table_dat", "table_slk", "table_xls", "table_wk1", "contours_dxf", "contours_wmf", "solar_dxf"):
            kind = name[-3:]
            # The office programs know comma-separated numbers only by this extension.
            source = f"{name}.{'csv' if kind == 'dat' else kind}"
            subprocess.run([sys.executable, ROOT / "bench/workloads.py", name, source], check=True)
            report(name, source, targets.get(kind, "dat"), runs)
        for name in ("picture_1bit", "picture_8bit", "picture_24bit"):
            subprocess.run([sys.executable, ROOT / "bench/workloads.py", name, f"{name}.bmp"], check=True)
            for target in ("png", "pdf"):
                report(f"{name[8:]} {target}", f"{name}.bmp", target, runs)
            os.unlink(f"{name}.bmp")
        subprocess.run([WRITE_PHOTO, "photo.jpg", "10000", "7000"], check=True)
        for target in ("png", "pdf"):
            report(f"photo {target}", "photo.jpg", target, runs)
        os.unlink("photo.jpg")
        shutil.copy(ROOT / "examples/wells.dat", "tiny.csv")
        report("tiny table", "tiny.csv", "dat", runs)


if __name__ == "__main__":
    main()
