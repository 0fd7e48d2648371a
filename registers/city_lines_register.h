// A register of the working company whose record carries a list of cities
// (a sales region, a delivery route), kept in a second dataset of the same
// data module, keyed by company, the record's code and a line number.
//
// The cities of the record on show are edited in the form's grid while the
// record is being edited or inserted: Insert adds a line numbered after the
// highest one, F1 picks its city in the city search (putting the record
// into edit), Delete removes a line on confirmation and writes that at once,
// Esc goes back to the record's name. Saving writes the record and its
// lines in one transaction, the lines taking the code the record was
// written with. A register states only what is its own: its declaration,
// the grid, the defaults of a new line, its delete and its listing.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

#include <optional>

// the record's side of its city lines
struct DefinicaoLinhasCidades {
    QString colunaCodigo;   // the record's code, also a key column of its lines ("REGIAO")
    QString controleCodigo; // the code's control, where Enter loads the record typed ("dbCodigo")
    QString controleNome;   // where Esc in the grid goes ("dbDescricao")
};

// The declaration such a register starts from: the company's table keyed by
// company and `colunaCodigo`, codes the highest plus one, the name in
// DESCRICAO, Enter in the code loading the record typed, the listing at its
// zoom; the fields are the register's own, the grid's panel among them.
DefinicaoCadastro DefinicaoCadastroComCidades(const QString &classe, const QString &titulo, const QString &tabela,
                                              const QString &colunaCodigo);
// the panel "pnCidades" where the register puts its grid, its label naming the grid's keys
CampoCadastro PainelCidades(const QString &teclas);

class CadastroComCidades : public CadastroBase
{
    Q_OBJECT
public:
    CadastroComCidades(DefinicaoCadastro def, DefinicaoLinhasCidades linhas, ::Query &consulta,
                       ClientDataSet &dados, ::Query &sqlLinhas, ClientDataSet &linhasDados,
                       QWidget *parent = nullptr);

    DataSource *dsCidades = nullptr;
    ClientDataSet &Cidades() const { return *linhas_; }

    void Manutencao(ClientDataSet &dados, int tag) override;
    // the record, then its lines, in one transaction
    bool Grava() override;

    // the grid's keys
    void IncluirLinha();
    void ExcluirLinha();
    void PesquisarCidadeDaLinha();

protected:
    // the grid of the lines, which the keys above act in
    void setGradeCidades(QWidget *grade) { grade_ = grade; }
    // the grid is typing into a cell: its keys are its own
    virtual bool gradeEditando() const { return false; }
    // F1 in the grid searches the city (a grid of several columns: only in the city's)
    virtual bool pesquisaNaCelula() const { return true; }
    // the defaults of a new line, after its key, and where the focus goes then
    virtual void NovaLinha(ClientDataSet &) {}

    // the lines of the record on show
    void carregarLinhas();

    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    void MostrarRecusa(const DbError &erro) override;

private:
    // applies the lines' changes; a refusal is kept in recusa_
    bool aplicarLinhas();
    void mostrarRecusaAdiada();

    DefinicaoLinhasCidades defLinhas_;
    ::Query *sqlLinhas_;
    ClientDataSet *linhas_;
    QWidget *grade_ = nullptr;
    // a refusal met inside the save's transaction, shown once it has ended
    bool adiando_ = false;
    std::optional<DbError> recusa_;
};
#pragma GCC visibility pop
