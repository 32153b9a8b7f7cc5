/*
 * Applies one queued call: the joined service and method name picks a rule from a table, and the
 * rule checks the arguments before it makes the change. The changes can therefore index and
 * convert their arguments without testing them again. They act through the context on the player's
 * record and, for gifts and friends, on the accounts. The outcome is a text, empty when the call
 * was applied and a reason when it was refused.
 */
#include "server/QueuedCalls.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace server {
namespace {

using engine::Value;

using Rule = std::function<std::string(CallContext&, const Value&)>;

constexpr const char* NOT_APPLIED = "it does not apply to the player's state";
constexpr double LARGEST_WHOLE = std::numeric_limits<int>::max();

// The limit keeps a later asInt within range: 3 passes, 2.5 fails the floor test, and 3000000000
// is too large. NaN fails as well, since it equals nothing.
bool isWhole(const Value& value) {
    const double number = value.asNumber();
    return value.isNumber() && std::floor(number) == number && std::abs(number) <= LARGEST_WHOLE;
}

/// Checks the arguments: "n" a whole number, "t" a text, "l" a list, in that order.
std::string argumentsError(const Value& params, std::string_view kinds) {
    // Only a shortage is refused. Arguments beyond the listed kinds are ignored, so a rule with
    // empty kinds accepts any list.
    if (params.size() < kinds.size()) {
        return "it has too few arguments";
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Value& item = params[i];
        const bool fits = (kinds[i] == 'n' && isWhole(item)) ||
                          (kinds[i] == 't' && item.isText()) || (kinds[i] == 'l' && item.isList());
        if (!fits) {
            return "argument " + std::to_string(i + 1) + " is of the wrong kind";
        }
    }
    return {};
}

/// A rule on checked arguments whose outcome is applied or not.
Rule rule(std::string_view kinds, std::function<bool(CallContext&, const Value&)> change) {
    // The closure keeps only a view of the kinds, so their text must outlive the table, as the
    // string literals passed below do.
    return [kinds, change = std::move(change)](CallContext& context, const Value& params) {
        std::string error = argumentsError(params, kinds);
        if (error.empty() && !change(context, params)) {
            error = NOT_APPLIED;
        }
        return error;
    };
}

// Skips an id that is no text, no friend or turned down by the record, so a mixed list is applied
// when at least one life goes out; an empty list is not. Each sending is marked at once, so a
// repeated id is checked against the updated record.
bool sendLives(CallContext& context, const Value& ids) {
    bool sent = false;
    for (const Value& id : ids.items()) {
        const std::string friendId = id.asText();
        if (!id.isText() || !context.accounts.areFriends(context.account, friendId) ||
            !context.record.canSendLifeTo(friendId)) {
            continue;
        }
        context.record.markLifeSent(friendId);
        context.accounts.sendGift(context.account, friendId, "life", context.now);
        sent = true;
    }
    return sent;
}

/// One booster more: a gift that a friend sent, or a permanent booster not owned yet.
bool addHelper(CallContext& context, const std::string& name) {
    const Booster* booster = context.accounts.rules().booster(name);
    if (booster != nullptr && booster->type == "permanent") {
        return context.record.addPermanentBooster(name);
    }
    // The gift is taken first: without one, the && stops here and no booster is added.
    return context.accounts.takeGift(context.account.id, name) &&
           context.record.addBoosters(name, 1);
}

// The amount must be exactly one package: with 3 in a package, 3 goes on to the record, while 1 or
// 6 is refused. An unknown name stops at the null test, before the package size is read.
bool addHelpers(CallContext& context, const std::string& name, int amount) {
    const Booster* booster = context.accounts.rules().booster(name);
    return booster != nullptr && amount == booster->inPackage &&
           context.record.addBoosters(name, amount);
}

// Built once, at first use. An entry may read p[2] only because its kinds demand three arguments,
// so the kinds and the indexes must change together.
const std::map<std::string, Rule>& rules() {
    static const std::map<std::string, Rule> table = {
        {"UserService.saveUserData", rule("nnn",
                                          [](CallContext& c, const Value& p) {
                                              return c.record.saveUserData(
                                                  p[0].asInt(), p[1].asInt(), p[2].asInt());
                                          })},
        {"UserService.removeCoins",
         rule("n", [](CallContext& c,
                      const Value& p) { return c.record.removeCurrency("coins", p[0].asInt()); })},
        {"UserService.removeCash",
         rule("n", [](CallContext& c,
                      const Value& p) { return c.record.removeCurrency("cash", p[0].asInt()); })},
        {"UserService.openChest",
         rule("n",
              [](CallContext& c, const Value& p) { return c.record.openChest(p[0].asInt()); })},
        {"UserService.buyValue",
         rule("n", [](CallContext& c, const Value& p) { return c.record.buyValue(p[0].asInt()); })},
        {"UserService.rateGame",
         rule("t",
              [](CallContext& c, const Value& p) { return c.record.rateGame(p[0].asText()); })},
        {"LivesService.removeLife",
         rule("", [](CallContext& c, const Value&) { return c.record.removeLife(); })},
        {"LivesService.addLife",
         rule("", [](CallContext& c, const Value&) { return c.record.addLife(); })},
        {"HelpersService.addHelpers",
         rule("tn", [](CallContext& c,
                       const Value& p) { return addHelpers(c, p[0].asText(), p[1].asInt()); })},
        {"HelpersService.removeHelper",
         rule("t", [](CallContext& c,
                      const Value& p) { return c.record.removeBooster(p[0].asText()); })},
        {"HelpersService.addHelper",
         rule("t", [](CallContext& c, const Value& p) { return addHelper(c, p[0].asText()); })},
        {"FriendsService.sendLives",
         rule("l", [](CallContext& c, const Value& p) { return sendLives(c, p[0]); })},
        {"ProfileService.awardTrophy",
         rule("n",
              [](CallContext& c, const Value& p) { return c.record.awardTrophy(p[0].asInt()); })},
    };
    return table;
}

} // namespace

std::string QueuedCalls::apply(CallContext& context, const std::string& service,
                               const std::string& method, const Value& params) {
    const auto found = rules().find(service + "." + method);
    if (found == rules().end()) {
        return "no such call";
    }
    // The rules read the arguments by size and index, so anything but a list stops here. An
    // unknown name has already been reported by then, whatever its arguments.
    if (!params.isList()) {
        return "its arguments are not a list";
    }
    return found->second(context, params);
}

} // namespace server
