#pragma once
// The bound on what one picture's decode may need, counted before decoding: the result's real
// bytes per pixel and what the decoder needs beside it. A picture over the bound is decoded
// reduced where its decoder can do that at no cost, else refused with a message.
//
// Data flow: THeader (Picture.h) and the bound the calculator gave -> DecodedBytes at each
// reduction -> ReductionWithinBound (1, 2, 4, 8 or 0) and FirstReduction (a quick first view)
// -> TooLargeMessage for the user when none fits.

#include "Picture.h"

#include <string>

namespace quorvex::photohelper {

// In floating point: a hostile header may claim any size.
double DecodedBytes(const THeader& header, int reduction = 1);
// 1 when the picture fits; else the smallest reduction the decoder offers that brings it within,
// or 0 when none does.
int ReductionWithinBound(const THeader& header, double bound);
// The largest reduction the decoder offers at no cost that keeps a first view of useful size;
// 1 = none.
int FirstReduction(const THeader& header);
// The user's message for a picture over the bound.
std::string TooLargeMessage(const THeader& header, double bound);

} // namespace quorvex::photohelper
