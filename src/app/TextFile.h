// The input area as a plain text document: UTF-16 little-endian with a byte-order mark.
#pragma once

#include "common/text_file.h"

#include <QString>

namespace quillora::app {

// Reads a text file whole. A byte-order mark selects its encoding (UTF-16 LE/BE, UTF-8);
// without one the bytes are taken as UTF-16 little-endian. Line breaks become "\n".
// False, with the reason, when the file cannot be read.
text::FileResult loadUtf16Text(const QString& path, QString* text);

// Writes `text` whole as UTF-16 LE with a byte-order mark, line breaks as CR LF, to a temporary
// file in the same folder that then replaces the old file, so a failure never leaves half a file.
// Leftover temporary files of earlier saves of this file that were killed are removed.
// False, with the reason, when the file cannot be written; the old file is then untouched.
text::FileResult saveUtf16Text(const QString& path, const QString& text);

// The reason of a failed read or write as one Japanese sentence (empty for success).
QString fileErrorText(const text::FileResult& r);

}  // namespace quillora::app
