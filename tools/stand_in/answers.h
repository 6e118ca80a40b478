#pragma once

#include "stand_in/request.h"

namespace standin {

/// The token that every sign-in ends with.
inline constexpr char kToken[] = "stand-in+token/0123456789=";

enum class Delivery {
    Whole,
    Chunked,
    Stall, ///< nothing comes, and the connection stays open
    Drop,  ///< the connection closes half-way through the body
};

struct Answer {
    QByteArray body{};
    int status = 200;
    Delivery delivery = Delivery::Whole;
    QByteArray contentType = "text/plain; charset=utf-8";
};

inline const Answer kStall{.delivery = Delivery::Stall};
inline const Answer kDrop{.body = R"({"result":"1","msg":"never finished"})", .delivery = Delivery::Drop};
inline const Answer kNonsense{.body = "<html>\xff\x01 {{ not what was asked for"};

/// What a healthy service answers. `host` is the base address of the host that was asked.
Answer usualAnswer(const Request& request, const QByteArray& host);

} // namespace standin
