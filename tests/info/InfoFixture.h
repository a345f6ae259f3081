#pragma once
// A started app with the hub open, for the residents' pages: opening a page by its hub button, the
// handlers left on the shared buttons, and a finger's drag.

#include <gtest/gtest.h>

#include <memory>

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/GuideHubMc.h"
#include "support/FakeServices.h"

namespace infotest {

struct InfoFixture : ::testing::Test {
    fakes::App a;

    void start(unsigned language = 1) { startIn(a, language); }
    template <class Page>
    std::shared_ptr<Page> open(const char* button) {
        return openIn<Page>(a, button);
    }
    static void startIn(fakes::App& app, unsigned language) {
        app.store.values = {{QStringLiteral("startCounter"), 3},
                            {QStringLiteral("MsgBoxLanguage"), language}};
        app.start();
        app.run(5.1);
        app.root->GuideOn();
    }
    template <class Page>
    static std::shared_ptr<Page> openIn(fakes::App& app, const char* button) {
        stage::PointerEvent e;
        app.root->GuideHub->GuideBtnGroup->button(QString::fromLatin1(button)).clicked.emit(e);
        app.stage.runPendingSetUps();
        return std::dynamic_pointer_cast<Page>(app.root->GuideHub->children().back());
    }
    static std::size_t handlersOn(const stage::Clip& c) {
        return c.pressed.handlerCount() + c.released.handlerCount() + c.clicked.handlerCount() +
               c.over.handlerCount() + c.out.handlerCount() + c.rollOver.handlerCount() +
               c.rollOut.handlerCount();
    }
    void releaseReturn() {
        stage::PointerEvent e;
        a.root->listCloseMc->released.emit(e);
    }
    // A finger put down at `from`, moved in `steps` frames to `to`, and lifted there.
    void drag(QPointF from, QPointF to, int steps = 6) {
        a.stage.pointer().press(from, stage::PointerKind::Touch);
        for (int i = 1; i <= steps; ++i) {
            a.stage.pointer().move(from + (to - from) * i / steps, stage::PointerKind::Touch);
            a.run(1.0 / 30);
        }
        a.stage.pointer().release(to, stage::PointerKind::Touch);
    }
};

}  // namespace infotest
