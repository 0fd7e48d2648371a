// The chart of accounts as a tree: one node per account of the working
// company, "CONTA - DESCRICAO", children under the code up to their last ".".
// F2 a new sub-account of the selected node, F10 a new top-level account
// (both written at once with placeholder names), Enter edits, Delete deletes,
// F6 / F7 expand / collapse, F8 prints, F11 the correction pass and the
// import menu, F9 / Esc close.
#pragma once
#pragma GCC visibility push(default)

#include "chart_data.h"

#include "core/ui/form.h"

class Action;
class ActionList;
class Connection;
class QMenu;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

class TCADPlanoContas : public Form
{
    Q_OBJECT
public:
    explicit TCADPlanoContas(Connection *conexao = nullptr, QWidget *parent = nullptr);

    ActionList *ActionList1;
    QTreeWidget *tvPlano;
    QStatusBar *StatusBar1;
    QMenu *mnuImportar;

    void MontarArvore();
    void NovaSubconta();
    void NovaContaRaiz();
    void EditarConta();
    void ExcluirConta();
    void CorrigirPlano();
    void Imprimir();

    // the node of a code (nullptr: none)
    QTreeWidgetItem *NoDaConta(const QString &conta) const;
    int TotalNos() const;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void executar(Action &a);
    QTreeWidgetItem *novoNo(QTreeWidgetItem *pai, const QString &conta, const QString &descricao, int codigo);
    Connection &conexao_;
};
#pragma GCC visibility pop
