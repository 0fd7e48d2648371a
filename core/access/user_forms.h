// The user register "MANUTENÇÃO DE USUÁRIOS" and the user search
// "PESQUISA USUARIO", on the register and search bases. Both are known to
// the form launcher as TCADUSUARIO and TPESQUISA_USUARIO.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

class QLineEdit;
class QPushButton;

class TPESQUISA_USUARIO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_USUARIO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

class TCADUSUARIO : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADUSUARIO(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    // the password as typed: never bound to the stored hash
    QLineEdit *txtSenha;
    QPushButton *cmdPermissaoFull;
    QPushButton *cmdCorrigirSenha;

    void Manutencao(ClientDataSet &dados, int tag) override;

protected:
    bool Validar() override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    bool FormKeyDown(QKeyEvent *e) override;
    // false (with the warning) when another user already has the name typed
    bool NomeLivre();
};

// registers both classes with the form launcher
void RegistrarFormulariosUsuario();

// the register base reads the rights of the item opened last from the row
// AcessoMenu left in DMUsuario.ACESSO
void InstalarDireitosDoMenu();
#pragma GCC visibility pop
