#pragma once
// TStrings: a list of AnsiString lines with the class library's behaviour.

#include <string>
#include <unordered_map>
#include <vector>
#include "rtl/AnsiString.h"

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings() = default;

    int Count() const { return static_cast<int>(Lines.size()); }
    // Line Index; raises EStringListError "List index out of bounds (%d)" outside the list.
    const AnsiString& operator[](int Index) const;
    const std::vector<AnsiString>& Lines_() const { return Lines; }

    // Appends at the end and gives the new line's index. Raises
    // EStringListError "Unable to insert a line" when the list refuses the line.
    int Add(const AnsiString& S);
    // Removes line Index; raises the index error outside the list.
    virtual void Delete(int Index);
    void Clear();

    // Between the outermost BeginUpdate and its EndUpdate a control showing
    // the lines may hold its changes back and show them in one go.
    void BeginUpdate();
    void EndUpdate();

    // Index of the first line equal to S as a whole, byte for byte; -1 when
    // absent. Names that differ only in letter case are different files here.
    // Answered from an index of the lines, so it does not scan the list.
    int IndexOf(const AnsiString& S) const;

    // List file format: every line followed by CR LF, nothing else.
    void SaveToFile(const AnsiString& FileName) const;
    // Replaces every line by the lines of the file.
    void LoadFromFile(const AnsiString& FileName);
    // The reading rules alone: CR LF, lone CR and lone LF end a line; a NUL ends the text.
    void SetText(const std::string& Text);
    std::string Text() const;

    // The most lines the list takes (the list control's capacity); -1 for no limit.
    void SetLineLimit(int Limit) { LineLimit = Limit; }

protected:
    // Hooks for a control that shows the lines.
    virtual void Inserted(int /*Index*/) {}
    virtual void Deleted(int /*Index*/) {}
    virtual void Cleared() {}
    // Called with true on the outermost BeginUpdate and false on its EndUpdate.
    virtual void SetUpdateState(bool /*Updating*/) {}

private:
    int Append(AnsiString S);
    void Reindex();
    std::vector<AnsiString> Lines;
    // Line -> the index of the first line equal to it.
    std::unordered_map<std::string, int> Positions;
    int LineLimit = -1;
    int UpdateCount = 0;
};

class TStringList : public TStrings {};
