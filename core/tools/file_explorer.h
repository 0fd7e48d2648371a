// "File Explorer": picks a file. A double click on a folder of the tree (or
// Enter) lists its files; a double click on a file (or Enter) answers its
// full path in RetornoPesquisa and closes; Esc answers nothing (empty) and
// closes.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QFileSystemModel;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTreeView;

class TFileExplorer : public Form
{
    Q_OBJECT
public:
    explicit TFileExplorer(QWidget *parent = nullptr);

    QTreeView *tvPastas;
    QFileSystemModel *modeloPastas;
    QLabel *lblPasta;
    QListWidget *lstArquivos;

    // the folder whose files are listed (PastaSistema, else the current folder, at first)
    QString Pasta() const { return pasta_; }
    void MostrarPasta(const QString &pasta);
    // answers the file of the list's row and closes
    void Escolher(int linha);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    QString pasta_;
};
#pragma GCC visibility pop
