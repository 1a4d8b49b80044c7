#pragma once

#include <QRect>
#include <QSize>

// Where everything sits on the window, in pixels: the controls are placed here and the skin
// paints their artwork and captions around the same rectangles.
namespace moqian::layout {

inline constexpr QSize kWindow{719, 459};
inline constexpr QSize kSkin{720, 460};

inline constexpr QRect kBanner{40, 40, 385, 49}; // the logo area, a link
inline constexpr QRect kChineseName{96, 109, 97, 19};
inline constexpr QRect kLatinName{304, 109, 115, 21};
inline constexpr QRect kCanvas{39, 153, 388, 261};

inline constexpr QRect kStyleBox{552, 101, 108, 24};
inline constexpr QRect kBackgroundBox{552, 144, 108, 24};
inline constexpr QRect kInkSwatch{552, 184, 108, 25};
inline constexpr QRect kSizeBox{552, 224, 108, 24};

inline constexpr QRect kSaveButton{528, 272, 49, 43};
inline constexpr QRect kPrintButton{584, 256, 65, 52};
inline constexpr QRect kAboutLink{488, 320, 89, 47};
inline constexpr QRect kHelpLink{584, 312, 81, 63};

} // namespace moqian::layout
