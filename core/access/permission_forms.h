// The two forms that keep the menu rights of the users: the list of one
// user's rights "MANUTENÇÃO DE PERMISSÕES DE USUÁRIOS" (TPERMISSAO) and the
// editor of one rights row "PERMISSÕES" (TEditarPermissao), which works on
// the row the list leaves in DMUsuario.ACESSO. Both keep their rows through
// the register actions (ManutencaoBase).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/forms/register_form.h"
#include "core/report/text_report.h"

class DBComboBox;
class DBGrid;
class DBText;
class QLabel;
class QLineEdit;
class UsuarioSenha;

class TPERMISSAO : public ManutencaoBase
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

    // the user code with F1 and Enter, and the name beside it
    UsuarioSenha *Usuario;
    QLineEdit *txtUsuario;
    QLabel *pnlNome;
    QLineEdit *txtOpcao;
    DBGrid *dbgAcesso;

    // loads the rows of `usuario` whose description begins with `prefixo`
    void CarregarAcesso(int usuario, const QString &prefixo);
    // looks the typed code up: the name and the user's rows, or the warning
    bool LocalizarUsuario();
    // the row under the cursor in the editor, then the list again
    void EditarPermissao();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    // the rows come with the user and go with him: F4 removes none
    void Excluir(ClientDataSet &) override {}
    // F8: the items the user may open
    void Listagem() override;

private:
    int usuarioDigitado() const;
};

class TEditarPermissao : public ManutencaoBase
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

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    void FocarEdicao() override;
};

// registers both classes with the form launcher
void RegistrarFormulariosPermissao();
#pragma GCC visibility pop
