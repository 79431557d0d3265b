// core may not see the screens above it, in either include form.
#include <ui/PlayUI.hpp>
