/*
 * Hands the input to ReadMetafile without a separate format check, so the reader meets any bytes
 * itself.
 */
#include "fuzz/fuzz_target.h"
#include "fuzz/graphicsimport/checking_sink.h"
#include "graphicsimport/metafile/metafile_reader.h"

void FuzzOne(std::string_view input) {
    using namespace varnholt::graphicsimport;
    FuzzReader(input,
               [](varnholt::Source& source, DrawingSink& sink) { metafile::ReadMetafile(source, sink); });
}
