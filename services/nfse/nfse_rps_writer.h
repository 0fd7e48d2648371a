// The RPS (provisional service receipt) of the municipal service invoice in
// the ABRASF 1.0 layout, written as text one element per line (CR LF):
//
//     TNFSe rps;
//     rps.CriarXML(caminho);
//     TNFSeIDENTIFICACAO id(rps);   id.Numero = ...; id.Gerar();
//     TNFSeSERVICOS servicos(rps);  servicos.ValorServicos = ...; servicos.Gerar();
//     rps.Fechar();
//
// Each document owns its file: the text goes to a temporary file beside the
// path chosen and takes the path's name only when Fechar has written the
// closing tags, so a file of that name is always a whole RPS (an earlier
// one is replaced then). The bytes are UTF-8, as the declaration says; text
// members are escaped; amounts take the mask "0.00" with a decimal comma,
// whatever the workstation. A file that cannot be made or written throws
// std::runtime_error with the reason in Portuguese; so does a Gerar before
// CriarXML.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <memory>

class QSaveFile;

// the namespace of the layout's Rps element
inline constexpr const char *NamespaceRpsABRASF = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";

class TNFSe
{
public:
    TNFSe();
    virtual ~TNFSe();
    TNFSe(const TNFSe &) = delete;
    TNFSe &operator=(const TNFSe &) = delete;

    // the document's file: nothing is written to `caminho` until Fechar
    void CriarXML(const QString &caminho);
    // the closing tags of InfRps and Rps, and the file under its name
    void Fechar();

protected:
    // a part of the document `documento` writes into
    explicit TNFSe(TNFSe &documento);
    void Linha(const QString &texto);
    static QString Texto(const QString &valor);
    static QString Valor(const Decimal &valor);

private:
    struct Saida;
    std::shared_ptr<Saida> saida_;
};

class TNFSeIDENTIFICACAO : public TNFSe
{
public:
    explicit TNFSeIDENTIFICACAO(TNFSe &documento) : TNFSe(documento) {}

    QString Numero;
    QString Serie;
    QString Tipo;
    QString DataEmissao; // yyyy-mm-ddThh:mm:ss
    QString NaturezaOperacao;
    QString RegimeEspecialTributacao;
    QString OptanteSimplesNacional;
    QString IncentivadorCultural;
    QString Status;

    // the declaration, Rps, InfRps (Id "rps" + Numero + Serie) and the identification
    void Gerar();
};

class TNFSeSERVICOS : public TNFSe
{
public:
    explicit TNFSeSERVICOS(TNFSe &documento) : TNFSe(documento) {}

    Decimal ValorServicos;
    Decimal ValorDeducoes;
    Decimal ValorPis;
    Decimal ValorCofins;
    Decimal ValorInss;
    Decimal ValorIr;
    Decimal ValorCsll;
    int IssRetido = 1; // the element is always 1
    Decimal ValorIss;
    Decimal OutrasRetencoes;
    Decimal Aliquota;
    Decimal DescontoIncondicionado;
    Decimal DescontoCondicionado;
    QString ItemListaServico;
    QString CodigoTributacaoMunicipio;
    QString Discriminacao;
    QString CodigoMunicipio;

    // the services group with its values
    void Gerar();
};
#pragma GCC visibility pop
