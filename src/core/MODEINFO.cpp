/*
 * Reads a MODEINFO from a field value, filling a local record member by member and assigning it to
 * the output as the last step.
 */
#include "core/MODEINFO.h"

void engine::FieldCodec<MODEINFO>::read(const FieldValue& v, MODEINFO& out) {
    MODEINFO info;
    for (const std::string& name : v.memberNames()) {
        const std::unique_ptr<FieldValue> member = v.member(name);
        const FieldValue& m = *member;
        if (name == "keyMode")
            info.keyMode = m.asString();
        else if (name == "nameUI")
            info.nameUI = m.asString();
        else if (name == "maxLevel")
            info.maxLevel = m.asInt();
        else if (name == "price")
            info.price = m.asInt();
        else if (name == "imageMode")
            info.imageMode = m.asString();
        else if (name == "indexMode")
            info.indexMode = m.asInt();
        else if (name == "keyNext")
            info.keyNext = m.asString();
        else
            m.fail("a story record has no member \"" + name + "\"");
    }
    // The default is 0, so a negative number can only come from a member that was present. That is
    // why the member can be looked up again and dereferenced to report the failure there.
    if (info.maxLevel < 0) v.member("maxLevel")->fail("a story cannot have fewer than 0 levels");
    if (info.price < 0) v.member("price")->fail("a price cannot be negative");
    out = std::move(info);
}
