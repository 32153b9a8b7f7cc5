#pragma once

#include "core/events/GenericEvent.h"
#include "engine/data/Value.h"

namespace core {

/// Tells the global error dispatcher that a remote call failed, or that the call queue gave up.
struct ServiceErrorEvent : GenericEvent {
    static constexpr engine::EventType<ServiceErrorEvent> SERVICE_CALL_ERROR{"serviceCallError"};
    static constexpr engine::EventType<ServiceErrorEvent> SERVICE_CALL_RETRY_FAILURE{
        "serviceCallRetryFailure"};

    /// The fault or the connection's report; undefined when there is none.
    engine::Value error;
};
BOOST_DESCRIBE_STRUCT(ServiceErrorEvent, (GenericEvent), (error))

} // namespace core
