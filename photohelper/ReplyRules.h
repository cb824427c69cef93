#pragma once
// What the replies to one request may be: their order, how many of each kind, the descriptors
// beside them and the images' sizes against the record's. The calculator holds its helper to
// these rules, since a helper a photo has taken over may send anything; a reply that breaks
// them is the helper's fault and ends it.
//
// Data flow: each reply of the request, as decoded (HelperProtocol.h), with whether a
// descriptor came beside it -> Check throws ProtocolError at the first one that breaks a rule
// -> Finished once nothing more may follow.

#include "HelperProtocol.h"

namespace quorvex::photohelper {

class TReplyRules {
  public:
    // One Read first; then for a picture at most two Images (a reduced one first, the full one
    // last, each with its descriptor), at most one ImageFailed and one CropFactor, and Done. A
    // Read that refuses the photo is the request's last reply, as Done is. An ImageFailed that
    // contradicts the record's size needs a size, and comes before any full image.
    void Check(const TMessage& reply, bool withDescriptor);
    bool Finished() const { return finished_; }

  private:
    void CheckImage(const TImageReply& image);
    void CheckContradiction(const TImageFailedReply& failed) const;

    bool finished_ = false;
    bool read_ = false;
    int images_ = 0;
    bool fullImage_ = false;
    bool imageFailed_ = false;
    bool crop_ = false;
    long storedWidth_ = 0;
    long storedHeight_ = 0;
};

} // namespace quorvex::photohelper
