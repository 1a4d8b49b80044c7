/*
 * Keeps what the option controls hold and turns it into the inputs a drawing reads. Start-up
 * values come from the catalog's defaults. Choosing a style caps the size and resets the ink.
 * renderInputsFor copies the choices and process values across, checking the style and background
 * indexes first.
 */
#include "render/SignatureChoices.h"

#include "app/ProcessValues.h"
#include "catalog/Catalog.h"
#include "catalog/StyleRules.h"

namespace moqian {

SignatureChoices startupChoices(const Catalog& catalog) {
    const Defaults defaults = defaultsFor(catalog);
    SignatureChoices choices;
    choices.styleIndex = defaults.styleIndex;
    choices.backgroundIndex = defaults.backgroundIndex;
    choices.sizeText = defaults.sizeText;
    choices.inkColor = defaults.inkColor;
    return choices;
}

void chooseStyle(SignatureChoices& choices, const Catalog& catalog, int styleIndex) {
    choices.styleIndex = styleIndex;
    // An index outside the names gives an empty name through value(), and the rule for that name
    // applies.
    const StyleRule rule = styleRuleFor(catalog.styleNames.value(styleIndex));
    // The current size text passes through the new style's cap, while the ink colour is replaced
    // outright by the rule's.
    choices.sizeText = cappedSizeText(choices.sizeText, rule.sizeCap);
    choices.inkColor = rule.inkColor;
}

RenderInputs renderInputsFor(const SignatureChoices& choices, const Catalog& catalog,
                             const ProcessValues& values) {
    RenderInputs in;
    // An index of -1 or past the list's end leaves the style's name and font location empty
    // instead of reading out of range.
    const bool styleValid =
        choices.styleIndex >= 0 && choices.styleIndex < catalog.styleNames.size();
    const bool backgroundValid =
        choices.backgroundIndex >= 0 && choices.backgroundIndex < catalog.backgroundNames.size();
    in.backgroundPath =
        backgroundValid ? catalog.BackgroundTable[choices.backgroundIndex] : QString();
    in.sizeText = choices.sizeText;
    in.inkColor = choices.inkColor;
    in.hasStyle = styleValid;
    in.styleName = styleValid ? catalog.styleNames.at(choices.styleIndex) : QString();
    // The combo's text is taken to be its selected entry's.
    in.styleText = in.styleName;
    in.fontLocation = styleValid ? catalog.FontTable[choices.styleIndex] : QString();
    in.ComputerFontList = catalog.ComputerFontList;
    in.txtCN = choices.txtCN;
    in.txtEN = choices.txtEN;
    in.CompoundSurnames = values.CompoundSurnames;
    in.DefaultOffsetX = values.DefaultOffsetX;
    in.DefaultOffsetY = values.DefaultOffsetY;
    return in;
}

} // namespace moqian
