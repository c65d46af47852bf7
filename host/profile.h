// The host's profile, in which the libraries find their registries and keep their options. The package's own
// is never written: each user has a profile of their own in the Windows directory, made from the package's.
#pragma once

#include <string>

namespace varnholt::host {

// The package's profile lies beside the program, unless that is a server's, which has the setup files for
// workstations beside it. Setup has then entered the workstation's directory in WIN.INI.
std::string PackageProfilePath();

// The package's profile merged key by key with the user's: a key that the user has added, changed or deleted
// since the package's profile was last taken stays as the user has it, and every other takes the package's
// value, or goes with it. So a package that is replaced, or shared by several users, reaches each of them
// with its registries and new keys, and their options and own entries stay. A copy of the package's profile
// as it was taken, TESSARY.PKG beside the user's, tells what the user has changed. Throws HostError.
std::string UserProfileText(const std::string& package_profile);

// Brings the user's profile and that copy up to date with the package's, and answers the profile's path.
// Throws HostError.
std::string UpdateUserProfile(const std::string& package_profile);

}  // namespace varnholt::host
