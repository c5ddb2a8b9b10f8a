// The input area as a plain text document: UTF-16 little-endian with a byte-order mark.
#pragma once

#include <QString>

namespace quillora::app {

// Reads a text file whole. A byte-order mark selects its encoding (UTF-16 LE/BE, UTF-8);
// without one the bytes are taken as UTF-16 little-endian. Line breaks become "\n".
// False when the file cannot be read.
bool loadUtf16Text(const QString& path, QString* text);

// Writes `text` whole as UTF-16 LE with a byte-order mark, line breaks as CR LF, to a temporary
// file in the same folder that then replaces the old file, so a failure never leaves half a file.
// False when the file cannot be written; the old file is then untouched.
bool saveUtf16Text(const QString& path, const QString& text);

}  // namespace quillora::app
