// The pipe-separated text file (layout 2.00) that the state authorities'
// free NF-e emitter program imports: one invoice, outbound or own-issued
// inbound, turned into its records. Every field has a capacity and a value
// longer than it is cut on the right; amounts use "." as decimal separator.
// Pure: no database, no widgets, no files (nfe_text_file.h writes them).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

namespace ArquivoTextoNFe {

// the invoice's side: an outbound invoice to a customer, or an inbound one
// the company issues itself (a return, an own entry) for a supplier
enum class Origem { Saida, Entrada };

struct Endereco {
    QString logradouro, numero, bairro;
    QString municipio;     // IBGE code of the municipality
    QString nomeMunicipio; // the city's name
    QString uf, cep, pais, nomePais, ddd, fone;
};

struct Emitente {
    QString razao, fantasia, cnpj, ie, im, cnae, enquadramento;
    Endereco endereco;
};

struct Destinatario {
    QString razao, pessoa, cnpj, cpf, ie;
    Endereco endereco;
};

struct Transportador {
    bool existe = false;
    QString nome, endereco, cidade, uf, pessoa, cnpj, inscricao, cpf, placa, placaUf, antt;
};

// an open instalment of the invoice's order (receivable) or purchase
// (payable): the amount still open
struct Parcela {
    long long fatura = 0;
    QDate vencimento;
    Decimal valor;
};

struct Item {
    QString produto, descricao, ncm, ean13, medida;
    int cfop = 0;
    int cstIcms = 0, cstPis = 0, cstCofins = 0, cstIpi = 0;
    Decimal aliquotaIcms, aliquotaPis, aliquotaCofins, aliquotaIpi, aliquotaSubstituicao;
    Decimal qtd, valor, desconto;
    // the line's bases for its whole quantity, as the invoice stores them
    Decimal bcIcms, bcPis, bcCofins, bcIpi, bcSubstituicao;
    // of the tax set: the ST base modality and the ICMS base percentage
    QString modalidadeBcSt;
    Decimal baseCalculoIcms;
};

struct Nota {
    Origem origem = Origem::Saida;
    long long nf = 0;
    QString serie;
    QDate emissao;
    QString naturezaOperacao;
    QString tipoPagamento;  // the payment plan's TIPO
    int parcelasPlano = 0;  // the payment plan's PARCELAS
    long long pedido = 0;   // outbound: the sales order; inbound: the purchase order
    Decimal totalProdutos, bcIcms, icms, frete, seguro, desconto, ipi, pis, cofins;
    Decimal valorContabil;
    Decimal total;          // inbound: the invoice's total (vNF)
    QString tipoFrete;
    Decimal volumes, pesoBruto, pesoLiquido;
    QString marca, especie;
    QString mensagemFiscal, mensagemAdicional;
};

struct Dados {
    Nota nota;
    Emitente emitente;
    Destinatario destinatario;
    Transportador transportador;
    std::vector<Item> itens;       // only the lines with their tax set, rate and unit
    std::vector<Parcela> parcelas; // in PARCELA order
};

struct Opcoes {
    bool homologacao = false;
    bool paisagem = false;
    QString versao = QStringLiteral("2.2.0");
    QTime hora; // hSaiEnt: the time of the run
};

struct Arquivo {
    QStringList linhas;    // without line ends
    QString identificador; // "NFe" + the 44-digit access key
    QStringList avisos;    // what the operator is told, in order
    QString chave() const { return identificador.mid(3); }
};

// Thrown when the invoice cannot make a key (a series that is not a number,
// a number too large, a company without a CNPJ): nothing is written.
class ErroArquivoTexto : public std::runtime_error
{
public:
    explicit ErroArquivoTexto(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The whole file of the invoice, its access key (numeric code = the fiscal
// number in eight digits, emission type 1) and the notices of the run.
Arquivo GerarArquivo(const Dados &dados, const Opcoes &opcoes);

// The ICMS, IPI, PIS and COFINS records of one line (empty when its code has
// none), as the file carries them.
QStringList RegistrosIcms(const Item &item, Origem origem);
QStringList RegistrosIpi(const Item &item);
QStringList RegistrosPis(const Item &item);
QStringList RegistrosCofins(const Item &item);

// an amount in one of the layout's masks, "." as decimal separator
QString Numero(const QString &mascara, const Decimal &valor);

} // namespace ArquivoTextoNFe
#pragma GCC visibility pop
