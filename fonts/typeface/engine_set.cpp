#include "fonts/typeface/engine_set.h"

#include <optional>

#include "fonts/typeface/messages.h"
#include "platform/kernel/profile.h"
#include "runtime/locator.h"

namespace varnholt::fonts {
namespace {

constexpr size_t kMostEngines = 8;

struct FaceOrigin {
    size_t engine;
    int16_t face;
};

struct MergedFaces {
    std::vector<FaceRecord> records;
    std::vector<FaceOrigin> origins;
};

}  // namespace

struct SharedEngines {
    std::vector<PluginLibrary<KfeEntryTable>> libraries;
    std::optional<MergedFaces> faces;
};

namespace {

std::weak_ptr<SharedEngines> loaded_engines;

std::vector<std::string> LocateEngines(const CallerInstance& caller) {
    const char* section = LoadModuleString(kEnginesSection);
    std::vector<std::string> paths;
    for (const std::string& key : GetPrivateProfileKeys(section, caller.profile_path)) {
        if (key.starts_with('%')) continue;
        const std::string name = GetPrivateProfileString(section, key, "", caller.profile_path);
        if (paths.size() == kMostEngines) {
            ReportMessage(caller, "kttbuild", kTooManyEngines, TextWithName(kTooManyEngines, name).c_str(),
                          MSG_WARNING);
        } else if (auto path = LocateFile(LibraryInstance(), name)) {
            paths.push_back(std::move(*path));
        } else {
            const std::string text = TextWithName(kCannotLocateEngine, name);
            ReportMessage(caller, "kttbuild", kCannotLocateEngine, text.c_str(), MSG_WARNING);
        }
    }
    return paths;
}

uint16_t MessageOf(BindResult result) {
    switch (result) {
        case BindResult::kNoExport: return kNoEngineExport;
        case BindResult::kIncompatible: return kIncompatibleEngine;
        default: return kCannotLoadEngine;
    }
}

std::shared_ptr<SharedEngines> LoadEngines(const CallerInstance& caller) {
    auto engines = std::make_shared<SharedEngines>();
    for (const std::string& path : LocateEngines(caller)) {
        const BindResult result =
            engines->libraries.emplace_back().Bind(path, kFontEngineInfoExport, kFontEngineVersion);
        if (result != BindResult::kBound) {
            const uint16_t id = MessageOf(result);
            ReportMessage(caller, "kttfe", id, TextWithName(id, path).c_str(), kFailingError);
            return nullptr;
        }
    }
    return engines;
}

std::vector<FaceRecord> FacesOf(const KfeEntryTable& engine, CallerInstance* instance) {
    std::vector<FaceRecord> faces(engine.KFEEnumFaces(instance, nullptr) / sizeof(FaceRecord));
    if (!faces.empty()) faces.resize(engine.KFEEnumFaces(instance, faces.data()));
    return faces;
}

}  // namespace

EngineSet::EngineSet() = default;
EngineSet::~EngineSet() = default;

bool EngineSet::Open(const CallerInstance& caller) {
    shared_ = loaded_engines.lock();
    if (!shared_) loaded_engines = shared_ = LoadEngines(caller);
    if (!shared_) return false;
    for (const auto& library : shared_->libraries) {
        PluginInstance instance = CreateInstance(library.table(), ClientOf(caller, kFontEngineVersion));
        if (!instance) return ReportMessage(caller, "kttfe", kNoEngineInstance, nullptr, kFailingError);
        instances_.push_back(std::move(instance));
    }
    return true;
}

bool EngineSet::Close(const CallerInstance& caller) {
    bool all_closed = true;
    for (PluginInstance& instance : instances_) {
        if (instance.get_deleter().destroy(instance.release())) continue;
        ReportMessage(caller, "kttfe", kCannotCloseEngine, nullptr, MSG_INFO);
        all_closed = false;
    }
    instances_.clear();
    return all_closed;
}

std::span<const FaceRecord> EngineSet::Faces() {
    if (!shared_->faces) {
        MergedFaces merged;
        for (size_t engine = 0; engine < instances_.size(); ++engine) {
            for (FaceRecord face : FacesOf(shared_->libraries[engine].table(), instances_[engine].get())) {
                merged.origins.push_back({engine, std::exchange(face.engine_index, 0)});
                face.global_index = static_cast<int16_t>(merged.records.size());
                merged.records.push_back(face);
            }
        }
        shared_->faces = std::move(merged);
    }
    return shared_->faces->records;
}

FaceSource EngineSet::SourceOf(int index) const {
    const FaceOrigin origin = shared_->faces->origins[index];
    return {shared_->libraries[origin.engine].table(), instances_[origin.engine].get(), origin.face};
}

}  // namespace varnholt::fonts
