#pragma once
// A message-box presenter for tests: records every box and answers from a script.

#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "win32/MessageBox.h"

struct ShownBox {
    HWND Owner;
    std::string Text;     // as passed, in the system code page
    std::string Caption;
    UINT Type;
};

class ScriptedPresenter : public MessageBoxPresenter {
public:
    ScriptedPresenter();            // installs itself
    ~ScriptedPresenter() override;  // puts the previous presenter back

    int Show(HWND Owner, const AnsiString& Text, const AnsiString& Caption, UINT Type) override;

    // Answers given in order; when they run out, DefaultAnswer (IDOK unless set).
    void Answer(std::initializer_list<int> Answers) { Script.insert(Script.end(), Answers); }
    int DefaultAnswer = IDOK;
    // Runs while a box is "open", before it answers (to act as the user would meanwhile).
    std::function<void(const ShownBox&)> WhileOpen;

    std::vector<ShownBox> Shown;

private:
    std::deque<int> Script;
    MessageBoxPresenter* Previous;
};
