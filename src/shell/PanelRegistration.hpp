#pragma once
namespace eng {
class TypeRegistry;
}
// The consent, rating, promotion and gift-code panels, the cross-promotion cards and buttons,
// and the screenshot tool. Registers after the UI panels, whose base types they name.
void RegisterShellPanelComponents(eng::TypeRegistry& r);
