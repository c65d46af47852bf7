// The typeface manager's strings, and how it reports them.
#pragma once

#include <string_view>

#include "runtime/plugin_frame.h"

namespace varnholt::fonts {

// Each id is the key of a row in kManagerStrings. The base type is uint16_t because TextWithName
// takes ids of that width, so a new id must fit in 16 bits. The engine messages run on from 10601,
// and the cache has numbers of its own from 16400.
enum : uint16_t {
    kLongName = 1000,
    kShortName = 1001,
    kEnginesSection = 1004,
    kHelpFile = 1007,

    kBadProfile = 10601,
    kOutOfLocalMemory = 10602,
    kOutOfGlobalMemory = 10603,
    kInconsistency = 10604,
    kInvalidInstance = 10605,
    kInvalidContext = 10606,
    kCannotLocateEngine = 10607,
    kCannotLoadEngine = 10608,
    kIncompatibleEngine = 10609,
    kNoEngineInstance = 10610,
    kCannotCloseEngine = 10611,
    kNoEngineExport = 10612,
    kContextLeftOpen = 10613,
    kBadArgument = 10614,  // Has no text.
    kTooManyEngines = 10615,

    kCacheLibrary = 16400,
    kCacheLoaderHelpFile = 16403,
    kCannotLocateCache = 16503,
    kCannotLoadCache = 16504,
    kNoCacheExport = 16505,
    kIncompatibleCache = 16506,
    kNoCacheInstance = 16507,
};

// A text that ends in a line feed leaves the next line free for a file name, as TextWithName adds
// no separator of its own. kNoCacheExport is the one cache text that does so; the other engine and
// cache texts without a line feed are complete as they stand.
inline constexpr StringResource kManagerStrings[] = {
    {kLongName, "KT Typeface Manager"},
    {kShortName, "KTTYPE"},
    {kEnginesSection, "Font Engines"},
    {kHelpFile, "KTTYPE.HLP"},
    {kBadProfile, "Error reading Type Manager profile information"},
    {kOutOfLocalMemory, "Out of local memory"},
    {kOutOfGlobalMemory, "Out of global memory"},
    {kInconsistency, "Internal inconsistency in Type Manager"},
    {kInvalidInstance, "Invalid Type Manager caller instance handle"},
    {kInvalidContext, "Invalid Type Manager Font Context handle"},
    {kCannotLocateEngine, "Can't locate font engine\n"},
    {kCannotLoadEngine, "Problem loading font engine\n"},
    {kIncompatibleEngine, "Font engine not compatible with Type Manager\n"},
    {kNoEngineInstance, "Could not establish a font engine instance"},
    {kCannotCloseEngine, "Error closing font engine instance"},
    {kNoEngineExport, "GetProcAddress failure for KFE_INFO\n"},
    {kContextLeftOpen, "Font context not properly closed"},
    {kTooManyEngines, "Too many font engines; not loading\n"},
    {kCacheLibrary, "KTCACHE.DLL"},
    {kCacheLoaderHelpFile, "KTCLOAD.HLP"},
    {kCannotLocateCache, "Can't locate Caching DLL"},
    {kCannotLoadCache, "Can't load Caching DLL"},
    {kNoCacheExport, "GetProcAddress failure for KTC_INFO\n"},
    {kIncompatibleCache, "Incompatible Caching DLL"},
    {kNoCacheInstance, "Can't establish Caching DLL caller instance"},
};

// A string followed by the name of the file that it is about.
inline std::string TextWithName(uint16_t id, std::string_view name) {
    // The text is copied into a string of its own before the name is added. With
    // kCannotLocateEngine and "A.DLL" the result is "Can't locate font engine", a line feed and
    // "A.DLL". An empty name leaves the text unchanged.
    return std::string(LoadModuleString(id)).append(name);
}

}  // namespace varnholt::fonts
