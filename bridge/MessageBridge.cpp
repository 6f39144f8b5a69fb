/*
 * Records each outgoing envelope and passes it to the current transport. One mutex guards the
 * transport, the record and the count of dropped entries, and it is held only for short copies and
 * updates. The free functions build the JSON first and send nothing when that fails.
 */
#include "bridge/MessageBridge.h"

#include "bridge/Envelope.h"
#include "engine/base/RecordLimit.h"

MessageBridge& MessageBridge::instance() {
    static MessageBridge bridge;
    return bridge;
}

void MessageBridge::setTransport(std::shared_ptr<BridgeTransport> transport) {
    std::lock_guard<std::mutex> lock(mutex_);
    transport_ = std::move(transport);
}

std::shared_ptr<BridgeTransport> MessageBridge::transport() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return transport_;
}

bool MessageBridge::send(const std::string& json) {
    std::shared_ptr<BridgeTransport> transport;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        easel::appendRecord(sent_, json, dropped_);
        // The local shared pointer keeps the transport alive through delivery even if another
        // thread replaces it meanwhile.
        transport = transport_;
    }
    // With several threads sending, delivery order can differ from the recorded order, since the
    // lock is already released.
    return transport && transport->deliver(json);
}

std::vector<std::string> MessageBridge::sentMessages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

std::size_t MessageBridge::droppedMessages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

void MessageBridge::clearSentMessages() {
    std::lock_guard<std::mutex> lock(mutex_);
    sent_.clear();
    // Reset together with the list, so the count always refers to the record it belongs to.
    dropped_ = 0;
}

void SendMessageWithParams(const std::string& name, const easel::ValueMap* params) {
    if (name.empty()) return;
    const std::string json = buildEnvelope(name, params);
    if (json.empty()) return;
    MessageBridge::instance().send(json);
}

void SendMessageWithParams(const std::string& name, const easel::ValueMap& params) {
    SendMessageWithParams(name, &params);
}
