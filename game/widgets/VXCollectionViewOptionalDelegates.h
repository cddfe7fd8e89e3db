#pragma once
// The collection view's optional helpers, both off unless set: sprites the player can
// tap or drag onto cells, and cells that shrink with their distance from the centre.
namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class VXCollectionView;
class VXCollectionViewCell;

class VXInteligentSpritesDelegate {
public:
    virtual ~VXInteligentSpritesDelegate() = default;
    // Whether the finger may take `sprite` (lying over `cell`, which may be null).
    virtual bool inteligentSpriteShouldBegin(VXCollectionView* view, engine::Sprite* sprite,
                                             VXCollectionViewCell* cell) {
        (void)view;
        (void)sprite;
        (void)cell;
        return false;
    }
    virtual void inteligentSpriteMoved(VXCollectionView* view, engine::Sprite* sprite, VXCollectionViewCell* cell,
                                       engine::Touch* touch) {
        (void)view;
        (void)sprite;
        (void)cell;
        (void)touch;
    }
    virtual void inteligentSpriteEnded(VXCollectionView* view, engine::Sprite* sprite, VXCollectionViewCell* cell,
                                       engine::Touch* touch) {
        (void)view;
        (void)sprite;
        (void)cell;
        (void)touch;
    }
    virtual void inteligentSpriteTapped(VXCollectionView* view, engine::Sprite* sprite, VXCollectionViewCell* cell) {
        (void)view;
        (void)sprite;
        (void)cell;
    }
};

class VXPerspectiveDelegate {
public:
    virtual ~VXPerspectiveDelegate() = default;
    // The scale of a cell at the view's edge.
    virtual float getPerspectiveMinScale(VXCollectionView* view) {
        (void)view;
        return 0.2f;
    }
    virtual void perspectiveDidScaleCell(VXCollectionView* view, VXCollectionViewCell* cell, float scale) {
        (void)view;
        (void)cell;
        (void)scale;
    }
};
