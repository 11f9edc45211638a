#pragma once
// Kinds of host objects (nodes, attributes, data, components).
//
// The numeric values are deliberately different in every API version: code
// must always compare against the enumerators, never against numbers.

#include <maya/MFnTypeList.h>

#if defined(ORVEX_HOST_LIBRARY)

// The host library and the batch program are built once for every API
// version and see no kind but kInvalid, so that naming one there fails to
// compile rather than taking one version's number. The host library converts
// with the numbers of the version it answers as. Each is a binary of its own:
// no plug-in build holds this definition.
class MFn {
public:
    enum Type : int { kInvalid = 0 };
};

#elif defined(MAYA_API_VERSION)

#define ORVEX_MFN_BASE (((MAYA_API_VERSION / 100) - 2010) * 17 + 5)

class MFn {
public:
#define ORVEX_MFN_ENUMERATOR(name, parent) k##name,
    enum Type { kInvalid = 0, kBase = ORVEX_MFN_BASE, ORVEX_MFN_TYPES(ORVEX_MFN_ENUMERATOR) kLast };
#undef ORVEX_MFN_ENUMERATOR
};

#elif defined(ORVEX_VERSION_NEUTRAL)
// A source compiled once for all plug-in builds came to include the host API.
// CMake compiles a source once per version when it, or a project header it
// includes, includes a <maya/...> header, and sorts again by itself when one
// of them changes (cmake/OrvexHostUse.cmake): building again, or re-running
// cmake, sorts this one too.
#error "a source compiled once for all host API versions includes the host API: build again (or re-run cmake)"
#else
#error "MAYA_API_VERSION must be defined (for example 201400)"
#endif
