#pragma once

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace scenes {

// The play scene's cloud: the sign-up, sign-up-with-e-mail and login panels with their
// forms, the save and load panels with the saved-data summary, and the settings panel's
// buttons that open them. Needs the home screen's overlay and settings panel.
void AddCloudPanels(eng::Engine& e);

// The sign-up choice, the sign-up-with-e-mail form and the login form, in three panels a
// scene made (the title scene's and the play scene's).
void AddAccountForms(eng::Engine& e, eng::GameObject& signUp, eng::GameObject& withEmail,
                     eng::GameObject& login);

}  // namespace scenes
