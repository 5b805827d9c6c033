#pragma once

#include "KeelsonTransport.h"

namespace QXGrids {

// The HTTP exchange through libcurl: one synchronous POST per call, on the calling thread.
//
//   connect      name resolution, connection and a TLS handshake must finish within the
//                post's ConnectTimeout (15 s unless it sets another)
//   send         the transfer fails when it stalls (no byte either way) for ConnectTimeout
//                seconds, or Timeout when that is longer
//   answer       once the whole request is out, the answer must not stall for longer than the
//                post's Timeout seconds (60 when it sets none), which bounds how long the
//                service may think before it answers
//   credentials  sent only when the server challenges (any scheme it offers), never in the URL
//   https        certificates and host names are verified against the system's CA store
//   redirects    not followed, so credentials never travel to another host
//   answer size  at most MaxAnswerSize bytes; a larger answer fails instead of exhausting memory
//
// curl's verbose output stays off and no error text carries the password.
class TQXKeelsonCurlTransport : public TQXKeelsonTransport {
public:
    static constexpr int ConnectTimeout = 15;                        // seconds
    static constexpr qint64 MaxAnswerSize = qint64(512) * 1024 * 1024;  // bytes

    TQXKeelsonAnswer Post(const TQXKeelsonPost &post) override;
};

} // namespace QXGrids
