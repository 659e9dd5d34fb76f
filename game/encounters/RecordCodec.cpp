/*
 * Makes a stray or misspelt key in a record a load error that names the key and lists the accepted
 * ones. Absent keys pass, so callers test for them with contains().
 */
#include "game/encounters/RecordCodec.h"

#include <string>

namespace RecordCodec {

void Object(const Engine::Json& v, Engine::LoadContext& ctx, std::initializer_list<const char*> keys) {
    if (!v.is_object()) ctx.Fail("expected an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (const char* key : keys) known = known || it.key() == key;
        if (!known) {
            std::string list;
            for (const char* key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
            ctx.Fail("unknown key '" + it.key() + "' (known: " + list + ")");
        }
    }
}

}  // namespace RecordCodec
