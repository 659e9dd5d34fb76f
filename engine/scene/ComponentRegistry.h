#pragma once
// Component types by name, with factories and the fields scene data may set.
//
//   ComponentRegistry::Register<Player>()
//       .Field("speed", &Player::speed)
//       .Field("target", &Player::target);

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/FieldCodec.h"

namespace Engine {

class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using FieldReader = std::function<void(Component&, const Json&, LoadContext&)>;
    using Check = std::function<void(Component&, LoadContext&)>;

    ComponentType(std::string name, Factory factory) : name(std::move(name)), factory(std::move(factory)) {}

    const std::string& Name() const { return name; }
    std::unique_ptr<Component> Make() const { return factory(); }
    const FieldReader* FindField(const std::string& field) const;
    void AddField(const std::string& field, FieldReader reader) { fields[field] = std::move(reader); }
    // Field names, sorted (for error messages listing what exists).
    std::string FieldNames() const;
    void SetCheck(Check fn) { check = std::move(fn); }
    // Runs the type's check of its fields together, once an entry's fields are read.
    void CheckFields(Component& component, LoadContext& ctx) const {
        if (check) check(component, ctx);
    }

private:
    std::string name;
    Factory factory;
    std::map<std::string, FieldReader> fields;
    Check check;
};

template <typename T>
class TypeBinder {
public:
    explicit TypeBinder(ComponentType& type) : type(type) {}

    template <typename M, typename C>
    TypeBinder& Field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type.AddField(name, [member](Component& c, const Json& v, LoadContext& ctx) {
            FieldCodec<M>::Read(v, static_cast<C&>(static_cast<T&>(c)).*member, ctx);
        });
        return *this;
    }

    // A field read by hand: fn(T&, const Json&, LoadContext&).
    TypeBinder& Custom(const std::string& name, std::function<void(T&, const Json&, LoadContext&)> fn) {
        type.AddField(name, [fn = std::move(fn)](Component& c, const Json& v, LoadContext& ctx) {
            fn(static_cast<T&>(c), v, ctx);
        });
        return *this;
    }

    // Checks what only the fields together can show (rows of equal length, say), after every field
    // of an entry is read: fn(T&, LoadContext&) fails through the context.
    TypeBinder& Check(std::function<void(T&, LoadContext&)> fn) {
        type.SetCheck([fn = std::move(fn)](Component& c, LoadContext& ctx) { fn(static_cast<T&>(c), ctx); });
        return *this;
    }

private:
    ComponentType& type;
};

class ComponentRegistry {
public:
    // Registers (or registers again, replacing) a component type under T::TYPE_NAME.
    template <typename T>
    static TypeBinder<T> Register() {
        ComponentType& type = Add(T::TYPE_NAME, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
        return TypeBinder<T>(type);
    }

    static const ComponentType* Find(const std::string& name);

private:
    static ComponentType& Add(const std::string& name, ComponentType::Factory factory);
    static std::map<std::string, std::unique_ptr<ComponentType>>& Types();
};

}  // namespace Engine
