#pragma once
namespace eng {
class TypeRegistry;
}
// The panel base, the service panels and their manager, the fade mask, the screen controls and
// the layout fitters. Registers after the engine's UI types, which its fields name.
void RegisterUiPanelComponents(eng::TypeRegistry& r);
