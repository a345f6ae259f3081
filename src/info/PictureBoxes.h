#pragma once
// The picture clips of the flyer viewer and the rubbish calendars. A loader fetches the picture named by
// its ImgUrl at its set-up behind a loading mark, then centres the picture on its origin and fits its
// backdrop around it; a load that fails leaves the mark for good. A box holds one loader under a fixed
// name and gives it its scale. Both kinds come from one table each.

#include <QString>
#include <memory>

#include "stage/Clip.h"
#include "stage/Signal.h"

namespace stage {
class ImageLoader;
class Shape;
class WebClient;
}  // namespace stage

namespace info {

// The top zoom of the flyer viewer and of the rubbish calendars, which the boxes' pictures are fetched for.
inline constexpr double kPictureZoomTop = 2.2;

enum class LoaderKind { kouhouLoaderMc_575, kouhouSumLoaderMc_589 };

class PictureLoader : public stage::Clip {
public:
    PictureLoader(LoaderKind kind, stage::WebClient& web);
    ~PictureLoader() override;

    LoaderKind kind() const { return kind_; }
    QString ImgUrl;
    // The largest the picture is ever shown at, in stage units a pixel; it is fetched no finer than that.
    double largestScale = 1;
    std::shared_ptr<stage::Shape> backdrop;  // kouhouLoadingBw or LoadingBw
    std::shared_ptr<stage::Clip> loadingMark;
    std::shared_ptr<stage::ImageLoader> loader;
    double W = 0, H = 0;
    int halfW = 0, halfH = 0;

    void doComplete();
    void onIOerror();

protected:
    void setUp() override;

private:
    LoaderKind kind_;
    stage::WebClient& web_;
    stage::Connections connections_;
};

enum class BoxKind { kouhouBox_574, kouhouImgBox_578, kouhouSumBox_588 };

class PictureBox : public stage::Clip {
public:
    PictureBox(BoxKind kind, stage::WebClient& web);
    BoxKind kind() const { return kind_; }
    // FlyerLoader or kouhouLoader, by the box's kind.
    std::shared_ptr<PictureLoader> child;

protected:
    void setUp() override;

private:
    BoxKind kind_;
};

// The pinch on a picture box, after any steps a view takes first: four guarded steps of the damped
// factor `f`, each on the box's uniform scale: two that grow it while it is below `top` and set it to
// `top` otherwise, then two that keep it from shrinking below 1.
void zoomInGuardedSteps(stage::Clip& box, double f, double top);

}  // namespace info
