// The host's profile, in which the libraries find their registries and keep their options. The package's own
// is never written: each user has a profile of their own in the Windows directory, made from the package's.
#pragma once

#include <string>

namespace varnholt::host {

// The package's profile lies beside the program, unless that is a server's, which has the setup files for
// workstations beside it. Setup has then entered the workstation's directory in WIN.INI.
std::string PackageProfilePath();

// The package's profile with the user's own sections added: those that the package's lacks, which are the
// libraries' options and what the host's section remembers. So a package that is replaced, or shared by
// several users, reaches each of them with its registries, and their options stay. Throws HostError.
std::string UserProfileText(const std::string& package_profile);

// Brings the user's profile up to date with the package's, and answers its path. Throws HostError.
std::string UpdateUserProfile(const std::string& package_profile);

}  // namespace varnholt::host
