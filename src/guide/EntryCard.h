#pragma once
// The entry cards of the lists: one entry's texts beside a column of one to three photos, and the
// entry's buttons. A card lays itself out, loads its photos behind loading marks and grows or shrinks
// a photo when it is pressed; everything else (its texts, its photo addresses, what its buttons do, its
// place in the list) belongs to the code that fills it. The five kinds differ only in a row of a table:
// their layout, their photos and who loads them, the big scale of a photo and whether one photo at a
// time may be large.

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "art/IconBadge.h"
#include "stage/Clip.h"
#include "stage/Signal.h"
#include "stage/Tween.h"

namespace stage {
class ImageLoader;
class Shape;
class TextField;
class WebClient;
}  // namespace stage
namespace art {
class LoadingMark;
}

namespace guide {

// The magnifier sign on a shown photo, which says that a press enlarges it.
class zoomIcon : public art::IconBadge {
public:
    zoomIcon();
};

// The three places a photo can have in a card's column. Each frame is drawn about its own origin so that
// it grows from the top-left corner (first), the middle of the left edge (second) or the bottom-left
// corner (third); the rows carry the names of the photo slots that stand in each place.
enum class PhotoPlace { First, Second, Third };

// A photo frame: the 250 x 200 photo area with its border, the loading mark until the photo arrives,
// then the photo stretched over the area with the loupe above it. A slot loads its own address in its
// set-up; a plain frame is loaded by its card.
class PhotoFrame : public stage::Clip {
public:
    static constexpr double kAreaWidth = 250;
    static constexpr double kAreaHeight = 200;
    static constexpr double kBorder = 5;

    // `bigScale`: the frame's scale when its photo is enlarged.
    PhotoFrame(PhotoPlace place, bool loadsItself, double bigScale, stage::WebClient& web);
    ~PhotoFrame() override;

    PhotoPlace place() const { return place_; }
    // The photo slot's class for a slot (PhotoLoader31Mc_524 and its kin); null for a plain frame.
    const char* slotClass() const;
    // The slot's address, set before its set-up; a plain frame's address stands on its card.
    QString PhotoUrl;
    std::shared_ptr<art::LoadingMark> loadingMarkObj;
    std::shared_ptr<stage::ImageLoader> photoLoader;
    std::shared_ptr<zoomIcon> loupe;
    // How far the photo is moved left and up on arrival, so that it lies on the photo area.
    int LoadMcX = 0;
    int LoadMcY = 0;

    // Puts up the loading mark and starts loading `address`; an empty address keeps the mark for good.
    void startLoad(const QString& address);
    // The photo has arrived: the mark goes, the photo and then its loupe come.
    void doComplete();

protected:
    void setUp() override;
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;
    // The frame and its shadow.
    QRectF selfPaintBounds() const override;

private:
    friend class EntryCard;
    QRectF area() const;

    PhotoPlace place_;
    bool loadsItself_;
    double bigScale_;
    stage::WebClient& web_;
    stage::Connection arrival_;
    // The zoom under way, if any: its two tweens and the end of the horizontal one.
    std::array<stage::TweenPtr, 2> tweens_;
    stage::Connection tweenEnd_;
};

enum class CardKind { GuideInfoMc, GuideInfo2Mc, GuideInfo3Mc, GuideInfo4Mc, GuideInfo5Mc };

class EntryCard : public stage::Clip {
public:
    EntryCard(CardKind kind, stage::WebClient& web);
    ~EntryCard() override;

    CardKind kind() const { return kind_; }
    // The scale of a large photo: 1.6, or 1.4 on the clubs and relocation cards.
    double bigScale() const;
    static constexpr double kSmallScale = 0.5;

    // Text fields, written by the filler before the set-up, which sets the description below a name that
    // takes two lines and lets it run on over an empty address; null where the kind has none.
    std::shared_ptr<stage::TextField> Name, Comment, Address, TelNumber;
    std::shared_ptr<stage::TextField> Type, capacity1, capacity2, Price1, Price2;
    // Buttons, which the filler binds; null where the kind has none. A button nobody bound is not shown.
    std::shared_ptr<stage::Clip> ShopMarkBtn, TellPushBtn, TweetMarkBtn, MailMarkBtn, WebPushBtn;
    std::shared_ptr<stage::Clip> ListBaseMc;  // the card's panel
    // The handlers that fillers bind to this card's buttons, which end with the card.
    stage::Connections bindings;

    // The photo frames, top to bottom, and whether each is large or growing.
    std::vector<std::shared_ptr<PhotoFrame>> photos;
    std::vector<bool> Zooming;
    // The addresses of photos 1 and 2 of the cards that load their own photos, set before the set-up.
    QString PhotoUrl, PhotoUrl2;
    int Fr = 1;  // seconds of a zoom

    // A press on photo k (from 1): grows it if small, shrinks it if large.
    void doZoomUp(int k);

protected:
    void setUp() override;

private:
    void tweenStoB(PhotoFrame& frame, int k);
    void tweenBtoS(PhotoFrame& frame, int k);
    void zoom(PhotoFrame& frame, double from, double to, bool loupeAtEnd);

    CardKind kind_;
    std::shared_ptr<stage::Shape> rule_;  // sets the address off from the description
    stage::Connections photoPresses_;
};

// The five kinds, by the names their fillers know them by.
class GuideInfoMc : public EntryCard {
public:
    explicit GuideInfoMc(stage::WebClient& web) : EntryCard(CardKind::GuideInfoMc, web) {}
    PhotoFrame& PhotoLoader() const { return *photos[0]; }
    PhotoFrame& PhotoLoader2() const { return *photos[1]; }
};

class GuideInfo2Mc : public EntryCard {
public:
    explicit GuideInfo2Mc(stage::WebClient& web) : EntryCard(CardKind::GuideInfo2Mc, web) {}
    PhotoFrame& PhotoLoader() const { return *photos[0]; }
};

class GuideInfo3Mc : public EntryCard {
public:
    explicit GuideInfo3Mc(stage::WebClient& web) : EntryCard(CardKind::GuideInfo3Mc, web) {}
    PhotoFrame& PhotoLoader1() const { return *photos[0]; }
    PhotoFrame& PhotoLoader2() const { return *photos[1]; }
    PhotoFrame& PhotoLoader3() const { return *photos[2]; }
};

class GuideInfo4Mc : public EntryCard {
public:
    explicit GuideInfo4Mc(stage::WebClient& web) : EntryCard(CardKind::GuideInfo4Mc, web) {}
    PhotoFrame& PhotoLoader1() const { return *photos[0]; }
    PhotoFrame& PhotoLoader2() const { return *photos[1]; }
    PhotoFrame& PhotoLoader3() const { return *photos[2]; }
};

class GuideInfo5Mc : public EntryCard {
public:
    explicit GuideInfo5Mc(stage::WebClient& web) : EntryCard(CardKind::GuideInfo5Mc, web) {}
    PhotoFrame& PhotoLoader() const { return *photos[0]; }
    PhotoFrame& PhotoLoader2() const { return *photos[1]; }
};

}  // namespace guide
