#pragma once
// The horizontal list that snaps to the button nearest its centre marker whenever it is not
// dragged (the story selection). Keyboard and gamepad focus moving onto a button of the list
// brings that button to the centre; the arrow buttons move it by one.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <vector>

class ScrollRectSnap_CS : public engine::Behaviour {
public:
    engine::Handle<engine::SceneObject> panel;              // the moving content
    std::vector<engine::Handle<engine::SceneObject>> bttn;  // the buttons of the list (at least two)
    engine::Handle<engine::SceneObject> center;             // marker of the snap point
    std::vector<float> distance;                            // one per button
    bool dragging = false;
    int bttnDistance = 0;  // spacing of the buttons
    int minButtonNum = 0;  // index of the button nearest the marker

    void onStart() override;
    void onUpdate() override;

    void StartDrag();
    void EndDrag();
    /// The arrow buttons: the next or previous button to the centre.
    void MoveToNext();
    void MoveToPrevious();

private:
    void followFocus();
    bool ready_ = false;
    int chosen_ = -1;          // a button brought to the centre by focus or arrows, until the next drag
    unsigned focusMoves_ = 0;  // the focus move last followed
};
