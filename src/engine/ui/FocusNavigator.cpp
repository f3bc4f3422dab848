#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/UiLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace tw::ui {

namespace {

// What the pointer dispatcher hits: a visible picture or a pointer handler.
bool IsTarget(const GameObject& o) {
    if (const auto* img = o.GetComponent<Image>(); img && img->enabled() && img->color.a > 0) return true;
    for (const auto& c : o.components()) {
        if (!c->destroyed() && c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    }
    return false;
}

bool Pressable(const GameObject& o) {
    if (const auto* b = o.GetComponent<Button>(); b && b->enabled() && b->interactable) return true;
    if (const auto* t = o.GetComponent<Toggle>(); t && t->enabled() && t->interactable) return true;
    if (const auto* s = o.GetComponent<Slider>(); s && s->enabled() && s->interactable) return true;
    return false;
}

bool Within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent()) {
        if (o == root) return true;
    }
    return false;
}

ScrollRect* ScrollerOf(const GameObject& o) {
    for (const GameObject* at = o.parent(); at; at = at->parent()) {
        if (auto* s = const_cast<GameObject*>(at)->GetComponent<ScrollRect>(); s && s->enabled()) return s;
        if (at->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Moves a list so the widget at `r` (window pixels) is wholly in view.
void ScrollIntoView(Engine&, Vec2 screen, GameObject& object, const Rect& r) {
    ScrollRect* scroller = ScrollerOf(object);
    if (!scroller) return;
    const auto* own = scroller->gameObject().GetComponent<RectTransform>();
    GameObject* holder = CanvasObjectOf(scroller->gameObject());
    if (!own || !holder) return;
    const Rect view = ScreenRect(*own, screen);
    const float scale = CanvasScale(holder->Get<Canvas>(), screen);
    Vec2 at = scroller->offset();
    if (scroller->vertical) {
        if (r.y < view.y) at.y += (view.y - r.y) / scale;
        else if (r.y + r.height > view.y + view.height) at.y -= (r.y + r.height - view.y - view.height) / scale;
    }
    if (scroller->horizontal) {
        if (r.x + r.width > view.x + view.width) at.x += (r.x + r.width - view.x - view.width) / scale;
        else if (r.x < view.x) at.x -= (view.x - r.x) / scale;
    }
    scroller->ScrollTo(at);
}

bool Press(GameObject& o) {
    if (auto* b = o.GetComponent<Button>()) return b->Press();
    if (auto* t = o.GetComponent<Toggle>()) return t->Press();
    return false;
}

}  // namespace

std::vector<FocusCandidate> FocusNavigator::Candidates(Engine& engine, Vec2 screen) {
    std::vector<WidgetVisit> targets, pressables;
    VisitWidgets(engine, screen, true, [&](const WidgetVisit& v) {
        if (IsTarget(*v.object)) targets.push_back(v);
        if (Pressable(*v.object)) pressables.push_back(v);
    });
    const Rect window{0, 0, screen.x, screen.y};
    std::vector<FocusCandidate> out;
    for (const WidgetVisit& p : pressables) {
        const Rect bounds = p.moved ? p.placement.Bounds(p.rect) : p.rect;
        if (bounds.width <= 0 || bounds.height <= 0) continue;
        Rect seen = Intersect(bounds, window);
        if (p.clipped) seen = Intersect(seen, p.clip);
        // A row scrolled out of its list is still there to go to; the list
        // brings it into view. Anything else must show.
        const GameObject* mustHit = p.object;
        Vec2 probe = Centre(seen);
        if (seen.width <= 0 || seen.height <= 0) {
            ScrollRect* scroller = p.clipped ? ScrollerOf(*p.object) : nullptr;
            if (!scroller) continue;
            const Rect clip = Intersect(p.clip, window);
            if (clip.width <= 0 || clip.height <= 0) continue;
            mustHit = &scroller->gameObject();
            probe = Centre(clip);
        }
        // Covered by something drawn over it (another canvas, a pop-up):
        // the topmost target under it must be the widget or part of it.
        const GameObject* top = nullptr;
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            if (it->Covers(probe) && (!it->clipped || it->clip.Contains(probe))) {
                top = it->object;
                break;
            }
        }
        if (!Within(top, mustHit)) continue;
        out.push_back({p.object, bounds, p.object->GetComponent<FocusDefault>() != nullptr,
                       p.object->GetComponent<FocusCancel>() != nullptr});
    }
    return out;
}

const FocusCandidate* FocusNavigator::Nearest(const std::vector<FocusCandidate>& all, const Rect& from, int dx,
                                              int dy) {
    if (dx == 0 && dy == 0) return nullptr;
    const Vec2 c = Centre(from);
    const FocusCandidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const FocusCandidate& k : all) {
        const Vec2 o = Centre(k.rect);
        // Along: how far past the focused widget's edge the other begins
        // (its centre when they overlap); across: off the line of travel.
        float along = 0, across = 0, centreAlong = 0;
        if (dx != 0) {
            centreAlong = (o.x - c.x) * static_cast<float>(dx);
            const float edge = dx > 0 ? k.rect.x - (from.x + from.width) : from.x - (k.rect.x + k.rect.width);
            along = std::max(edge, 0.0f);
            const float gap = std::max({from.y - (k.rect.y + k.rect.height), k.rect.y - (from.y + from.height), 0.0f});
            across = gap;
        } else {
            centreAlong = (o.y - c.y) * static_cast<float>(dy);
            const float edge = dy > 0 ? k.rect.y - (from.y + from.height) : from.y - (k.rect.y + k.rect.height);
            along = std::max(edge, 0.0f);
            const float gap = std::max({from.x - (k.rect.x + k.rect.width), k.rect.x - (from.x + from.width), 0.0f});
            across = gap;
        }
        if (centreAlong <= 0.5f) continue;  // not that way (the focused one itself included)
        const float drift = dx != 0 ? std::fabs(o.y - c.y) : std::fabs(o.x - c.x);
        // Off to the side and not level with it: another direction's.
        if (across > 0 && drift > 2 * centreAlong) continue;
        const float score = along + centreAlong * 0.1f + across * 2.0f + drift * 0.05f;
        if (score < bestScore) {
            bestScore = score;
            best = &k;
        }
    }
    return best;
}

const FocusCandidate* FocusNavigator::Default(const std::vector<FocusCandidate>& all) {
    // The topmost canvas's default first: later candidates draw over earlier ones.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->isDefault) return &*it;
    }
    const FocusCandidate* first = nullptr;
    auto before = [](const FocusCandidate& a, const FocusCandidate& b) {
        const float ta = a.rect.y + a.rect.height, tb = b.rect.y + b.rect.height;
        if (std::fabs(ta - tb) > 1) return ta > tb;  // y up: higher first
        return a.rect.x < b.rect.x;
    };
    for (const FocusCandidate& k : all) {
        if (!k.isCancel && (!first || before(k, *first))) first = &k;
    }
    if (first) return first;
    return all.empty() ? nullptr : &all.front();
}

const FocusCandidate* FocusNavigator::Settle(const std::vector<FocusCandidate>& all) {
    const FocusCandidate* current = nullptr;
    const FocusCandidate* appeared = nullptr;
    std::vector<Ref<GameObject>> defaults;
    for (const FocusCandidate& k : all) {
        if (k.object == focused_.get()) current = &k;
        if (!k.isDefault) continue;
        defaults.emplace_back(k.object);
        if (std::find(defaultsSeen_.begin(), defaultsSeen_.end(), defaults.back()) == defaultsSeen_.end()) {
            appeared = &k;
        }
    }
    defaultsSeen_ = std::move(defaults);
    if (!current && !appeared && covered_) {
        // Back from a pop-up or an ad over the screen: where the player was.
        for (const FocusCandidate& k : all) {
            if (k.object != covered_.get()) continue;
            focused_ = covered_;
            covered_ = {};
            return &k;
        }
    }
    // Still there under something drawn over it: kept for its return.
    if (!current) {
        if (GameObject* was = focused_.get(); was && was->activeInHierarchy()) covered_ = focused_;
    }
    if (appeared || !current) {
        current = appeared ? appeared : Default(all);
        focused_ = current ? Ref<GameObject>(current->object) : Ref<GameObject>();
    }
    if (!current) shown_ = false;
    return current;
}

void FocusNavigator::Refresh(Engine& engine, Vec2 screen) {
    if (!focused_ && !shown_) return;  // idle (play is on) or nothing to focus
    if (screen.x <= 0 || screen.y <= 0) return;
    Settle(Candidates(engine, screen));
}

FocusNavigator::Result FocusNavigator::Step(Engine& engine, Vec2 screen, const NavInput& in, bool active) {
    Result result;
    const bool padWasInUse = padInUse_;
    padInUse_ = in.shown;
    if (!active || screen.x <= 0 || screen.y <= 0) {
        shown_ = false;
        focused_ = covered_ = {};
        defaultsSeen_.clear();
        return result;
    }
    // Nobody on the pad: nothing to look for (a mouse player's menus cost
    // no walk of the widgets); it starts afresh when the pad is picked up.
    if (!in.shown && !in.cancel && in.dx == 0 && in.dy == 0 && !in.submit) {
        shown_ = false;
        focused_ = covered_ = {};
        defaultsSeen_.clear();
        return result;
    }
    const std::vector<FocusCandidate> all = Candidates(engine, screen);
    const FocusCandidate* current = Settle(all);

    // B presses the topmost screen's cancel button, shown focus or not.
    if (in.cancel) {
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->isCancel) {
                result.cancelled = Press(*it->object);
                break;
            }
        }
        if (result.cancelled) return result;
    }

    shown_ = in.shown && current;
    if (!current) return result;
    // The first touch of the pad after the mouse or a finger shows where
    // the focus is; it moves and presses nothing.
    if (!padWasInUse) return result;

    if (in.dx != 0 || in.dy != 0) {
        auto* slider = current->object->GetComponent<Slider>();
        if (slider && in.dx != 0 && in.dy == 0) {
            const float range = slider->maxValue() - slider->minValue();
            const float step = slider->wholeNumbers() ? std::max(1.0f, std::round(range / 20)) : range / 20;
            slider->SetValue(slider->value() + step * static_cast<float>(in.dx));
        } else if (const FocusCandidate* next = Nearest(all, current->rect, in.dx, in.dy)) {
            focused_ = Ref<GameObject>(next->object);
            ScrollIntoView(engine, screen, *next->object, next->rect);
            current = next;
        }
    }
    if (in.submit) {
        GameObject* target = current->object;
        result.submitted = Press(*target);
    }
    return result;
}

}  // namespace tw::ui
