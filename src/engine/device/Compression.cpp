/*
 * Packs and unpacks whole buffers in memory through zlib, in gzip, zlib or raw deflate framing.
 * Both directions run the same loop: hand over input in bounded chunks, let zlib fill a small
 * stack buffer, and append what it produced until the stream ends. Bad or oversized input to
 * unpacking gives an empty result, whereas a refused setup throws.
 */
#include "engine/device/Compression.h"

#include <stdexcept>
#include <zlib.h>

namespace Engine {
namespace {

constexpr int MaxWindowBits = 15;
// Adding 16 makes zlib use a gzip header and trailer instead of its own.
constexpr int GzipWindowBits = MaxWindowBits + 16;

int WindowBits(CompressionFormat format)
{
    switch (format) {
    case CompressionFormat::Gzip:
        return GzipWindowBits;
    case CompressionFormat::Zlib:
        return MaxWindowBits;
    case CompressionFormat::Deflate:
        // A negative window size tells zlib that the data is raw, with neither header nor
        // checksum.
        return -MaxWindowBits;
    }
    throw std::invalid_argument("unknown compression format");
}

// zlib counts in 32-bit units; feed it at most this much at a time.
constexpr std::size_t MaxChunk = 1u << 30;

} // namespace

std::optional<Bytes> Compression::Decompress(ByteView data, CompressionFormat format, std::size_t outputLimit)
{
    z_stream stream {};
    if (inflateInit2(&stream, WindowBits(format)) != Z_OK)
        throw std::bad_alloc();
    Bytes output;
    std::array<std::uint8_t, 16384> buffer {};
    std::size_t consumed = 0;
    bool finished = false;
    bool failed = false;
    while (!failed) {
        // Refilled only once zlib has used up the last chunk; `consumed` counts bytes handed over,
        // not bytes already processed.
        if (stream.avail_in == 0 && consumed < data.size()) {
            const auto chunk = std::min(MaxChunk, data.size() - consumed);
            stream.next_in = const_cast<Bytef*>(data.data() + consumed);
            stream.avail_in = static_cast<uInt>(chunk);
            consumed += chunk;
        }
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        const auto status = inflate(&stream, Z_NO_FLUSH);
        const auto produced = buffer.size() - stream.avail_out;
        // Checked before appending, so the output never grows past the limit; exactly the limit
        // still passes. The sum runs over all gzip members together.
        if (output.size() + produced > outputLimit) {
            failed = true;
            break;
        }
        output.insert(output.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(produced));
        if (status == Z_STREAM_END) {
            const bool more = stream.avail_in > 0 || consumed < data.size();
            // A gzip file may hold several members one after another; each is a whole stream.
            if (more && format == CompressionFormat::Gzip) {
                // The reset keeps the unread input, so the next member starts right where this one
                // ended.
                if (inflateReset(&stream) != Z_OK)
                    failed = true;
                continue;
            }
            // Bytes after the end of a zlib or raw stream make the whole input invalid.
            finished = !more;
            failed = more;
            break;
        }
        // No progress with all input used means the stream was cut short; empty input ends here
        // too. Otherwise this status is harmless and the loop goes on.
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && consumed == data.size()) {
            failed = true; // truncated
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR)
            failed = true;
    }
    inflateEnd(&stream);
    if (failed || !finished)
        return std::nullopt;
    return output;
}

Bytes Compression::Compress(ByteView data, CompressionFormat format, int level)
{
    z_stream stream {};
    if (deflateInit2(&stream, level, Z_DEFLATED, WindowBits(format), 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::invalid_argument("bad compression level");
    Bytes output;
    std::array<std::uint8_t, 16384> buffer {};
    std::size_t consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && consumed < data.size()) {
            const auto chunk = std::min(MaxChunk, data.size() - consumed);
            stream.next_in = const_cast<Bytef*>(data.data() + consumed);
            stream.avail_in = static_cast<uInt>(chunk);
            consumed += chunk;
        }
        // Finishing is asked for once the last chunk is handed over, and on every call after that
        // until the stream ends. Empty data finishes at once and still gives a valid stream.
        const int flush = consumed == data.size() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = deflate(&stream, flush);
        if (status == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            throw std::runtime_error("compression failed");
        }
        output.insert(output.end(), buffer.begin(), buffer.end() - stream.avail_out);
    }
    deflateEnd(&stream);
    return output;
}

} // namespace Engine
