// The register of the releases of the system's programs "Documentação
// Versão" (TCADVersao), on the documentation dataset of TDMConfig, and its
// search TPESQUISA_DOCUMENTACAO. Saving a new release moves the system's
// program release (CONFIG.RELEASE_SYS) in the same transaction; the
// database release (RELEASE_DB) belongs to the database updater and is
// never written here.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

class DBComboBox;
class DBEdit;
class DBMemo;
class QPushButton;

class TPESQUISA_DOCUMENTACAO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_DOCUMENTACAO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
    DBMemo *mDocumentacao;

protected:
    // a pick opens the register's dataset on the picked release
    void FormClose(CloseAction &action) override;
};

class TCADVersao : public ManutencaoBase
{
    Q_OBJECT
public:
    explicit TCADVersao(QWidget *parent = nullptr);

    DataSource *DATASOURCE;
    DBEdit *dbRelease;
    DBEdit *dbVersao;
    DBComboBox *cboSistema;
    DBMemo *dbDocumentacao;
    QPushButton *cmdEnviar;

    // 2: a new release dated today; the rest as every register
    void Manutencao(ClientDataSet &dados, int tag) override;
    // a new release: CONFIG's program release and the row, one transaction;
    // then "Não esqueça de mudar a variavel(compilacao) do sistema !!!"
    bool Grava() override;
    DireitosCadastro direitos() const override;
    // "Sistema" chosen: a new release takes the version CONFIG holds for it
    void EscolherSistema();
    // a release appended by "Novo" and not saved yet
    bool ReleaseNova() const { return releaseNova_ && editando(); }

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    void AbrirPesquisa() override;
    void Listagem() override;

private:
    ClientDataSet &dados() const;
    bool releaseNova_ = false;
};
#pragma GCC visibility pop
