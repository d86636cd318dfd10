// The node file (docs/file-format.md): its bounds, the in-memory reader and writer behind
// CProNodeBase::ReadFromFile/WriteToFile, and where the library's messages go.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "mfc/cstring.h"
#include "trav/node.h"

namespace kalm::trav {

// The format version the root element carries; a file of another version is refused.
inline constexpr int kNodeFileVersion = 1;

// What a node file may hold. The defaults leave room for large projects (a project of
// 200 000 attributes is a few MB) and stop hostile files long before memory runs short.
struct NodeFileLimits {
  std::size_t maxFileBytes = 256u << 20;   // bytes of the file
  int maxDepth = 64;                        // nodes nested below the root node
  std::size_t maxAttributes = 1u << 20;    // attributes of one node
  std::size_t maxChildren = 1u << 20;      // children of one node
  std::size_t maxTextLength = 4u << 20;    // characters of one attribute value
  // Characters of one node or attribute name. Names are XML attributes, which libxml2
  // holds to 10 MB; this stays far below that even when every character is escaped.
  std::size_t maxNameLength = 1u << 16;
};

// Parses a node file held in memory. A new tree the caller owns, or null after reporting
// why (source names the file in the message).
CProNodeBase* ReadNodeTree(std::string_view bytes, const CString& source,
                           const NodeFileLimits& limits = NodeFileLimits());
// The bytes of the file at path (either separator), within the size limit; false after
// reporting why.
bool ReadNodeFileBytes(const CString& path, std::string& bytes, const NodeFileLimits& limits = NodeFileLimits());
// Reads the file at path (either separator) within the limits.
CProNodeBase* ReadNodeFile(const CString& path, const NodeFileLimits& limits = NodeFileLimits());
// The file's bytes for a tree. A tree the reader would refuse (too deep, too many entries,
// too long a text, too large) is not written: false after reporting why.
bool WriteNodeTree(const CProNodeBase& root, std::string& bytes);

// The library's messages (a refused file, a failed write, a dropped translation) go to the
// reporter; the default writes one line to stderr. Setting null restores the default.
// Returns the reporter that was set before.
using Reporter = std::function<void(const CString& message)>;
Reporter SetReporter(Reporter reporter);
// The last message reported on this thread; ClearLastError empties it.
CString LastError();
void ClearLastError();

}  // namespace kalm::trav
