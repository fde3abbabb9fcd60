// The class words and fragments that mark free-form blocks in page texts,
// shared by the free-form conversions and the page editors.
#pragma once

namespace freeform {

inline constexpr const char16_t* kBlockClass = u"bnk-ff-block";
inline constexpr const char16_t* kContainerClass = u"bnk-ff-container";
inline constexpr const char16_t* kWrapperClass = u"bnk-ff-cwrap";
inline constexpr const char16_t* kTextClass = u"bnk-ff-text";
inline constexpr const char16_t* kViewControlWrapperClass = u"bnk-ff-vcwrap";
inline constexpr const char16_t* kFocusClass = u"ff-focus";
inline constexpr const char16_t* kGridLinesParentClass = u"ff-gridlinesparent";

inline constexpr const char16_t* kResizeKnobs =
    u"<span class='ff-knob knob1'></span><span class='ff-knob knob2'></span><span class='ff-knob knob3'></span>"
    u"<span class='ff-knob knob4'></span><span class='ff-knob knob5'></span><span class='ff-knob knob6'></span>"
    u"<span class='ff-knob knob7'></span><span class='ff-knob knob8'></span>";

inline constexpr const char16_t* kAreaKnobs =
    u"<span typeid='areaknob' class='ff-knob area knob1'></span><span typeid='areaknob' class='ff-knob area knob2'></span>"
    u"<span typeid='areaknob' class='ff-knob area knob3'></span><span typeid='areaknob' class='ff-knob area knob4'></span>"
    u"<span typeid='areaknob' class='ff-knob area knob5'></span><span typeid='areaknob' class='ff-knob area knob6'></span>"
    u"<span typeid='areaknob' class='ff-knob area knob7'></span><span typeid='areaknob' class='ff-knob area knob8'></span>";

// The editor's text carries these exactly so: no blank before "contentEditable",
// two before "style".
inline constexpr const char16_t* kDisabledRects =
    u"<div class='bnk-ff-disabled-rect' id='bnk-ff-disabled-rect1'contentEditable='false'  style='position: absolute; z-index: 1;'></div>"
    u"<div class='bnk-ff-disabled-rect' id='bnk-ff-disabled-rect2'contentEditable='false'  style='position: absolute; z-index: 1;'></div>"
    u"<div class='bnk-ff-disabled-rect' id='bnk-ff-disabled-rect3'contentEditable='false'  style='position: absolute; z-index: 1;'></div>"
    u"<div class='bnk-ff-disabled-rect' id='bnk-ff-disabled-rect4'contentEditable='false'  style='position: absolute; z-index: 1;'></div>";

inline constexpr const char16_t* kDisabledPageRelative =
    u"<div class='bnk-ff-disabled-rect' id='bnk-ff-disabled-rect0'contentEditable='false' unselectable='on' "
    u"style='position: relative; width: 100%; height: 100%; top: 0; left: 0; z-index: 1;'></div>";

inline constexpr const char16_t* kDisabledPageFixed =
    u"<div class='bnk-ff-disabled-rect' id='bnk-ff-disabled-rect0'contentEditable='false'  "
    u"style='position: fixed; width: 10000px; height: 10000px; top: -4000px; left: -4000px; z-index: 0;'></div>";

}  // namespace freeform
