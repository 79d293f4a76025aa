#pragma once
// The play screen as its texts meet it: how wide the page text runs, how much height it has
// on the text panel, and the option buttons' text area. Taken from the play screen's layout
// (play/PlayLayout.h) and the sizes of the packaged pictures, never from copies.

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Geometry.h"
#include "tools/storycheck/Findings.h"

namespace storycheck {

// Picture pixels per design unit, as the game runs (and so how its fonts are opened).
constexpr float kContentScale = 2.0f;

struct PlayScreen {
  float pageTextWidth = 0.0f;  // where the page text's lines wrap
  // Heights in design units from the screen's centre, y up.
  float pageTextCentre = 0.0f;  // the text is centred vertically on this
  float pageTextAreaHeight = 0.0f;
  float panelTop = 0.0f;     // the inside of the text panel's top border
  float panelBottom = 0.0f;  // the inside of its bottom border
  float optionsTop = 0.0f;   // the top edge of the option buttons
  engine::Size optionTextArea;
  // The sizes the texts are set at, and whether they are the larger text's.
  float pageTextSize = 0.0f;
  float optionTextSize = 0.0f;
  bool largeText = false;

  // The lowest a page text may reach: the option buttons' top where they are shown (pages
  // of status 0), else the panel's bottom.
  float lowerEdge(bool withOptions) const { return withOptions ? optionsTop : panelBottom; }
  // The most height a page text may have: it grows both ways from its centre, so twice the
  // nearer of the panel's top border and the lower edge, and never more than its label.
  float pageTextRoom(bool withOptions) const;
  // The same screen with the reading-comfort setting for larger text: the sizes and the
  // page text's centre as the play screen then lays them out.
  PlayScreen withLargeText() const;
};

// The play screen with option buttons made from a picture of this size (design units).
PlayScreen playScreenWith(const engine::Size& optionPicture);

// The play screen of a package: the option buttons' size is their picture's there, and the
// frame there must be the size its panel was measured at. nullopt (and an error) when
// either picture cannot be read or the frame is another size.
std::optional<PlayScreen> playScreenOfPackage(const std::string& packageDir, Findings& findings);

// A PNG file's width and height in pixels, from its header; nullopt for anything else.
std::optional<std::pair<int, int>> pngPixelSize(const std::string& path);

}  // namespace storycheck
