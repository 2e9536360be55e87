#include "library/library_item.h"

#include "platform/texture.h"

void LibraryItem::OnEnable() {}
void LibraryItem::StateUpdate() {}
void LibraryItem::InterfaceUpdate() {}
void LibraryItem::SetColorImage(std::shared_ptr<engine::Texture> picture) { colorImage = std::move(picture); }
void LibraryItem::ApplyNoColorImage(std::shared_ptr<engine::Texture> picture) { grayImage = std::move(picture); }
void LibraryItem::OtherUpdate() {}
void LibraryItem::OnClick() {}
void LibraryItem::MarkDrawed() {}
void LibraryItem::MarkUnDrawed() {}
