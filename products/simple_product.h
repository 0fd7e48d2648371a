// "Cadastro Produtos" (TfrmCadProduto_Simples): the everyday product
// register on the shared product dataset, on one page, with its own
// defaults, its margin rule and its checks.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/forms/register_form.h"

#include <optional>

// The price rules of the register, on the row's values.
// Enter on the margin: sale (and consumer) price = cost x margin / 100 + cost,
// rounded to 2 places half even.
Decimal PrecoPelaMargem(const Decimal &custo, const Decimal &margem);
// Enter on the sale price: the margin on the sale price, 100 - cost / sale x
// 100, unrounded (kept at 6 places, the column's); none with a zero cost or
// a zero sale price
std::optional<Decimal> MargemPeloPreco(const Decimal &custo, const Decimal &venda);

class TfrmCadProduto_Simples : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadProduto_Simples(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void NovoRegistro(ClientDataSet &ds) override;
    bool Validar() override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &ds, bool inserindo) override;
    void DepoisDeGravar(bool inserindo) override;
    // the product search; a pick loads that product
    void AbrirPesquisa() override;
    // Imprimir: "CADASTRO DE PRODUTO", the product on show under the
    // company's legal name, closed by a rule
    std::unique_ptr<ListagemCadastro> NovaListagem() override;
    void PrepararListagem(ListagemCadastro &l) override;

private:
    bool existe(const char *tabela, const char *coluna, const char *campo);
    bool recusar(const char *mensagem, const char *controle);
};
#pragma GCC visibility pop
