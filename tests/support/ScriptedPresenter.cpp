/*
 * Takes over message boxes while the object lives. Show records the box, runs WhileOpen and only
 * then reads the script, so the callback can still queue this box's answer.
 */
#include "support/ScriptedPresenter.h"

ScriptedPresenter::ScriptedPresenter() : Previous(SetMessageBoxPresenter(this)) {}

ScriptedPresenter::~ScriptedPresenter()
{
    SetMessageBoxPresenter(Previous);
}

int ScriptedPresenter::Show(HWND Owner, const AnsiString& Text, const AnsiString& Caption, UINT Type)
{
    Shown.push_back({Owner, Text, Caption, Type});
    if (WhileOpen) WhileOpen(Shown.back());
    if (Script.empty()) return DefaultAnswer;
    int answer = Script.front();
    Script.pop_front();
    return answer;
}
