#pragma once

#include <string>
#include <string_view>

// The local file a "file://" link names, read the same way by the object that copies it when publishing
// and by the host that checks the published site.
namespace corvane::sdk {

struct LinkedFilePath
{
    std::string written; // the text after "file://", "localhost" taken off, as the link writes it
    std::string path;    // the file to copy, UTF-8 with "/" separating every component
    std::string name;    // the name the copy gets: the last component of path
};

// after is the link's text after "file://". "localhost/" names the local machine, as an empty host does,
// and both separators count. When no file exists under the path as written but one exists under its
// percent-decoded form ("Price%20list.pdf", as file managers and browsers write links), that file is
// the one named and its decoded name is the copy's, since that is the name the page's link reaches.
LinkedFilePath ResolveFileLink(std::string_view after);

} // namespace corvane::sdk
