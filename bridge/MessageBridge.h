#pragma once
// The native side of the message bridge: sends named messages to the host through the current transport
// and keeps the text of every envelope sent, for the state dump.
//
// Safe to call from any thread (the reply handler may run on the host's thread). Delivery happens outside
// the bridge's lock, so a transport may send again from inside deliver().

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/BridgeTransport.h"
#include "engine/base/Value.h"

class MessageBridge {
  public:
    static MessageBridge& instance();

    // nullptr: envelopes are still built and recorded but go nowhere.
    void setTransport(std::shared_ptr<BridgeTransport> transport);
    std::shared_ptr<BridgeTransport> transport() const;

    // Records json, then delivers it. Returns the transport's verdict (false without a transport).
    bool send(const std::string& json);

    // The envelopes sent since launch (or the last clear), in order, as their exact JSON texts: the
    // newest easel::kRecordLimit of them; droppedMessages() says how many older ones made room.
    std::vector<std::string> sentMessages() const;
    std::size_t droppedMessages() const;
    void clearSentMessages();

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<BridgeTransport> transport_;
    std::vector<std::string> sent_;
    std::size_t dropped_ = 0;
};

// An empty name sends nothing; params may be null (the envelope then has no parameters). Fire and forget.
void SendMessageWithParams(const std::string& name, const easel::ValueMap* params = nullptr);
void SendMessageWithParams(const std::string& name, const easel::ValueMap& params);
