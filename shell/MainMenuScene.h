#pragma once
// The scene the loading screen hands over to. One factory, so that the real main menu replaces the
// placeholder here and nowhere else.

namespace easel {
class Scene;
}

easel::Scene* createMainMenuScene();
