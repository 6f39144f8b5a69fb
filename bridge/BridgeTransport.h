#pragma once
// Where the bridge's envelopes go: the phone's Java side (JniTransport) or a stand-in living in the same
// process (InProcessTransport, used by the simulated host and by tests).

#include <functional>
#include <string>
#include <utility>

class BridgeTransport {
  public:
    virtual ~BridgeTransport() = default;
    // Hands one envelope over; false when it could not be delivered (the message is then dropped).
    virtual bool deliver(const std::string& json) = 0;
};

class InProcessTransport : public BridgeTransport {
  public:
    using Receiver = std::function<void(const std::string& json)>;

    explicit InProcessTransport(Receiver receiver) : receiver_(std::move(receiver)) {}

    bool deliver(const std::string& json) override {
        if (!receiver_) return false;
        receiver_(json);
        return true;
    }

  private:
    Receiver receiver_;
};
