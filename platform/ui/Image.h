#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Shown.h"
#include "platform/ui/Graphic.h"

namespace platform {

// Draws a sprite (or a plain colour without one) over its rectangle, whole or filled in part.
class Image : public Copyable<Image, Graphic> {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { AssignShown(sprite_, std::move(sprite)); }
    Type type() const { return type_; }
    void SetType(Type type) { AssignShown(type_, type); }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { AssignShown(fillMethod_, method); }
    // Where filling starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { AssignShown(fillOrigin_, origin); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { AssignShown(fillAmount_, amount < 0 ? 0 : amount > 1 ? 1 : amount); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { AssignShown(fillClockwise_, clockwise); }

    // Null draws the sprite as it is; a hole shader darkens all but its hole, the grey one shows its
    // brightness when tinted black (Material.h).
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { AssignShown(material_, std::move(material)); }
    // A material of its own with `shader` (Default: none); templates name an image's material so.
    void SetShader(Material::Shader shader) {
        AssignShown(material_,
                    shader == Material::Shader::Default ? nullptr : std::make_shared<Material>(shader));
    }

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    Vec2 preferredSize() const override;

    template <class Self, class Visitor>
    static void VisitJsonFields(Self& self, Visitor&& visit) {
        VisitGraphicFields(self, visit);
        VisitSetter<&Image::SetSprite>("sprite", self, visit);
        VisitSetter<&Image::SetType>("imageType", self, visit);  // "type" names the component
        VisitSetter<&Image::SetFillMethod>("fillMethod", self, visit);
        VisitSetter<&Image::SetFillOrigin>("fillOrigin", self, visit);
        VisitSetter<&Image::SetFillAmount>("fillAmount", self, visit);
        VisitSetter<&Image::SetFillClockwise>("fillClockwise", self, visit);
        VisitSetter<&Image::SetShader>("material", self, visit);
    }

  protected:
    void Populate(DrawContext& context, const RectTransform& rect, Color color) override;

  private:
    // Appends the filled part as a convex polygon around the rectangle's centre (local points).
    void FilledPolygon(const Rect& r, std::vector<Vec2>& out) const;
    // Appends the rectangle less the material's hole, as quads (local points, four per quad).
    void HoledQuads(const Rect& r, std::vector<Vec2>& out) const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    std::shared_ptr<Material> material_;
};

template <>
struct EnumNames<Image::Type> {
    static constexpr std::array<std::string_view, 2> kNames{"Simple", "Filled"};
};
template <>
struct EnumNames<Image::FillMethod> {
    static constexpr std::array<std::string_view, 3> kNames{"Horizontal", "Vertical", "Radial360"};
};

}  // namespace platform
