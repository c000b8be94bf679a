// The bounds that lcd-render keeps a material file within before its decoder
// reads it, so that a preview always ends: a regular file of bounded size
// (a FIFO, a device or a socket could keep the reader waiting without end),
// and an SVG whose images, at every depth, are such files, lead back to no SVG
// being read and nest only so deep.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace sorvo::tools {

// The largest material file read, as large as the biggest picture Qt's image
// reader decodes by default (256 MB of pixels).
inline constexpr qint64 kMaxMaterialFileBytes = qint64{256} * 1024 * 1024;

// How deep the images of an SVG material may nest, and how many image reads
// it may cause in all (an image named twice is read twice): far beyond any
// real material, far below what the decoder's stack takes (some thousands).
inline constexpr int kMaxMaterialImageDepth = 16;
inline constexpr int kMaxMaterialImageReads = 4096;

// Why path cannot be read in bounded time, if it cannot, as the rest of a
// sentence ("is not a regular file"): not found, a folder, not a regular
// file, or larger than maxBytes. Links are followed.
std::optional<QString> unreadableFile(const QString& path, qint64 maxBytes);

// Why the material at path, a regular file, cannot be decoded in bounded time
// and space, as the rest of a sentence; none when it can. The decoder reads
// the images that an SVG names, at every depth, each inside the one that
// names it, so every file it would open must be a regular one of at most
// kMaxMaterialFileBytes, no image may lead back to an SVG being read, and
// images nest at most kMaxMaterialImageDepth deep and cause at most
// kMaxMaterialImageReads reads.
std::optional<QString> materialRefusal(const QString& path);

} // namespace sorvo::tools
