// The template editor's "名前を付けて保存" dialog: lists the registered templates and
// asks for the new file name. The editor sets m_list, runs DoModal and on IDOK takes
// m_fileName: the name without folder, with the template extension (".tvm").
//
// A name that is already registered (its path in the template folder, or a row of the
// list, compared with the extension and without regard to case) is refused; a file of
// that name that exists in the folder without being registered is replaced only when
// the user agrees.
#pragma once

#include "DataResources.h"
#include "platform/CDialogModel.h"
#include "platform/CString.h"

class CTemplateList;

class CTemplateSaveAsDlg : public CDialogModel {
public:
    explicit CTemplateSaveAsDlg(CDialogModel* parent = nullptr);

    CTemplateList* m_list = nullptr;   // not owned
    CString m_fileName;                 // out: "name.tvm"

    // The file name typed text stands for: folder and extension dropped, cut (never
    // inside a double-byte character) so that it fits a path's length with the
    // extension, then ".tvm". Empty when no name is left.
    static CString MakeFileName(const char* text);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(int controlId, int code) override;
};
