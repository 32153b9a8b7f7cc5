// The gateway's answer, byte for byte, against a packet written by hand.

#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace server::testing {
namespace {

std::string bytes(std::initializer_list<int> list) {
    std::string text;
    for (const int byte : list) {
        text += static_cast<char>(byte);
    }
    return text;
}

std::string amf3Text(const std::string& text) {
    return bytes({static_cast<int>(text.size() << 1 | 1)}) + text;
}

TEST(GatewayBytes, AnswersACallWithoutAnAccountOnTheStatusRoad) {
    ServerFixture fixture;
    // Version 3, no header, one message "InitService.initGame" to "/1" whose body is [null].
    const std::string request = bytes({0, 3, 0, 0, 0, 1, 0, 20}) + "InitService.initGame" +
                                bytes({0, 2}) + "/1" + bytes({0, 0, 0, 6, 0x0a, 0, 0, 0, 1, 5});
    auto response = fixture.client().http().Post("/api", request, "application/x-amf");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->get_header_value("Content-Type"), "application/x-amf");

    const std::string description = "the account or its password is wrong";
    // An anonymous dynamic object in AMF3: status, code and description.
    const std::string body = bytes({0x11, 0x0a, 0x0b, 0x01}) + amf3Text("status") + bytes({0x06}) +
                             amf3Text("error") + amf3Text("code") + bytes({0x06}) +
                             amf3Text("unauthorized") + amf3Text("description") + bytes({0x06}) +
                             amf3Text(description) + bytes({0x01});
    const std::string expected = bytes({0, 3, 0, 0, 0, 1, 0, 11}) + "/1/onStatus" + bytes({0, 4}) +
                                 "null" + bytes({0, 0, 0, static_cast<int>(body.size())}) + body;
    EXPECT_EQ(response->body, expected);
}

// The leak checker fails this test should the server keep the request's values.
TEST(GatewayBytes, AnswersAPacketWhoseBodyHoldsItselfAndKeepsNothingOfIt) {
    ServerFixture fixture;
    // The message's body is [an object whose member "me" is the object itself].
    const std::string body = bytes({0x0a, 0, 0, 0, 1, 0x11, 0x0a, 0x0b, 0x01}) + amf3Text("me") +
                             bytes({0x0a, 0x00, 0x01});
    const std::string request = bytes({0, 3, 0, 0, 0, 1, 0, 20}) + "InitService.initGame" +
                                bytes({0, 2}) + "/1" +
                                bytes({0, 0, 0, static_cast<int>(body.size())}) + body;
    auto response = fixture.client().http().Post("/api", request, "application/x-amf");
    ASSERT_TRUE(response);
    EXPECT_NE(response->body.find("/1/onStatus"), std::string::npos);
}

} // namespace
} // namespace server::testing
