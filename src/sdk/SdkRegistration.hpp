#pragma once
namespace eng {
class TypeRegistry;
}
// The SDK layer's components: the mediators, the adapters and the house ad SDK's screen.
void RegisterSdkComponents(eng::TypeRegistry& r);
