// The product register "MANUTENÇÃO DE PRODUTOS" (TCADProduto) on the shared
// product dataset VIVudorov.PRODUTO and its composition VIVudorov.COMPOSICAO,
// with the pages Cadastro, Preços, Estoque, Tributação, Ficha Técnica and
// Outros.
//
// The code field is a look-up: a code typed there and confirmed with Enter
// loads that product of the working company, or offers to register it with
// that code; F1 there opens the product search. Unsaved changes are never
// dropped by a look-up without the user saying so. A new product takes the
// typed code, else the next value of GEN_PRODUTO, drawn by the save. The
// generator is only ever raised (to the highest code of all companies).
//
// The price rules (Enter on the purchase price, the margin and the sale
// price) and the genre from the NCM are those of product_prices.h. Photos
// are read only from the product-image folder of the settings.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/forms/register_form.h"

#include <optional>

class DBGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// the rows of other tables that name a product of the working company, for
// every register of the PRODUTO table
std::vector<UsoRegistro> UsosDoProduto();

class TCADProduto : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADProduto(QWidget *parent = nullptr);
    ~TCADProduto() override;
    static DefinicaoCadastro definicao();

    // the menu item whose rights row the register uses, however it was reached
    static QString ItemMenu();

    // the stock movement, on the hidden instance other forms call
    // (see stock_update.h); touches nothing of the form
    void AtualizarEstoque(int Empresa, const QString &Tipo, int Produto, const Decimal &Quantidade, int Pedido);

    // the photo file shown for a product: under the folder, the code
    // left-filled to 6 digits + ".jpg", the bare code + ".jpg", "foto.jpg";
    // empty when none exists
    static QString ArquivoFoto(const QString &pasta, long long produto);
    // the product-image folder of the settings (IMAGENS/PRODUTO), by default
    // imagem/produto beside the program
    static QString PastaFotos();
    // the TIPI download page (setting CONSULTAS/TIPI)
    static QString EnderecoTipi();

    QLineEdit *dbCodigo = nullptr; // the look-up code
    QLabel *lblUltimo = nullptr;
    QLabel *imgFoto = nullptr;
    QString FotoMostrada; // the file the picture shows (empty: none)
    DBGrid *dbgComposicao = nullptr;
    QPushButton *cmdTipi = nullptr;
    QPushButton *cmdReplicarProduto = nullptr;

    // the typed code remembered for the next new product (0: none)
    long long CodigoDigitado() const { return codigoDigitado_; }

    bool Validar() override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;
    void PrepararListagem(ListagemCadastro &l) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void DepoisDeGravar(bool inserindo) override;
    void Manutencao(ClientDataSet &dados, int tag) override;
    DireitosCadastro direitos() const override;

private:
    void montarExtras();
    void mostrarCodigo();
    void mostrarUltimo();
    void mostrarFoto();
    void focarCampo(const QString &controle);
    void carregarProduto(long long codigo);
    void enterNoCodigo();
    void regraPreco(const QString &coluna);
    void regraNcm();
    void replicarProduto();

    void teclaComposicao(QKeyEvent *e, bool &tratada);

    long long codigoDigitado_ = 0;
    // the rights of the product item's own row, read when the form shows
    std::optional<DireitosCadastro> direitosProprios_;
};
#pragma GCC visibility pop
