// The two forms that keep the menu rights of the users: the list of one
// user's rights "MANUTENÇÃO DE PERMISSÕES DE USUÁRIOS" (TPERMISSAO) and the
// editor of one rights row "PERMISSÕES" (TEditarPermissao), which works on
// the row the list leaves in DMUsuario.ACESSO.
#pragma once

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/report/text_report.h"
#include "core/ui/actions.h"
#include "core/ui/form.h"

class DBComboBox;
class DBGrid;
class DBText;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;

class TPERMISSAO : public Form
{
    Q_OBJECT
public:
    explicit TPERMISSAO(QWidget *parent = nullptr);
    ~TPERMISSAO() override;

    // the rights rows of one user, joined to their menu descriptions, with
    // the "SIM"/"NÃO" columns of the grid
    ::Query SQL_ACESSO;
    DataSetProvider DSP_ACESSO;
    ClientDataSet ACESSO;
    ::Query SQL_USUARIO;
    DataSource *DSACESSO;
    // the printed list
    TextReport RELATORIO;

    ActionList *ActionList_Botoes;
    QToolBar *TB_OPCAO;
    QLineEdit *txtUsuario;
    QLabel *pnlNome;
    QLineEdit *txtOpcao;
    DBGrid *dbgAcesso;
    QStatusBar *SB_OPCAO;

    Action *acao(int tag) const { return ActionList_Botoes->byTag(tag); }

    // loads the rows of `usuario` whose description begins with `prefixo`
    void CarregarAcesso(int usuario, const QString &prefixo);
    // looks the typed code up: the name and the user's rows, or the warning
    bool LocalizarUsuario();
    // the row under the cursor in the editor, then the list again
    void EditarPermissao();
    // the actions' one handler, by Tag
    void Manutencao(int tag);
    void AtualizarBotoes();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    int usuarioDigitado() const;
    bool editando() const;
    void pesquisarUsuario();

    bool pesquisando_ = false;
    bool enterNaPesquisa_ = false;
};

class TEditarPermissao : public Form
{
    Q_OBJECT
public:
    explicit TEditarPermissao(QWidget *parent = nullptr);
    ~TEditarPermissao() override;

    // on DMUsuario.ACESSO
    DataSource *DSACESSO;
    DBText *dbDescricao;
    DBComboBox *dbHabilitar;
    DBComboBox *dbIncluir;
    DBComboBox *dbAlterar;
    DBComboBox *dbDeletar;
    DBComboBox *dbSuper;
    QLabel *lblSuper;

    ActionList *ActionList_Botoes;
    QToolBar *TB_OPCAO;
    QStatusBar *SB_OPCAO;

    Action *acao(int tag) const { return ActionList_Botoes->byTag(tag); }

    void Manutencao(int tag);
    void AtualizarBotoes();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose(CloseAction &action) override;

private:
    ClientDataSet &acesso() const;
    bool editando() const;
};

// registers both classes with the form launcher
void RegistrarFormulariosPermissao();
