// The host's profile, in which the libraries find their registries and keep their options. The package's own
// is never written: each user has a profile of their own in the Windows directory, made from the package's.
#pragma once

#include <string>

namespace varnholt::host {

// The package's profile lies beside the program, unless that is a server's, which has the setup files for
// workstations beside it. Setup has then entered the workstation's directory in WIN.INI.
std::string PackageProfilePath();

// The user's profile brought up to date with the package's, line by line (see MergedProfileText), against a
// copy of the package's profile as the user's last took it, TESSARY.PKG beside it. Every line that the user
// wrote stays as written; a key that the package has changed and the user has not takes the package's
// value, one that it has dropped goes, and its new keys and sections come in. So a package that is
// replaced, or shared by several users, reaches each of them with its registries and new keys, and their
// options and own entries stay. A copy that is missing, empty or damaged tells nothing: then every value of
// the user's stays, and of the package's sections only the keys that the package still has. Throws
// HostError.
std::string UserProfileText(const std::string& package_profile);

// Brings the user's profile and that copy up to date with the package's, and answers the profile's path.
// Throws HostError.
std::string UpdateUserProfile(const std::string& package_profile);

}  // namespace varnholt::host
