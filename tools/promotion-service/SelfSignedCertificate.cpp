/*
 * Makes a P-256 key and an X.509 certificate signed with that same key, and writes both as PEM
 * files into a folder that must already exist. The certificate is filled in completely before it
 * is signed, since the signature covers its fields. Failures come back in the error field with
 * both paths empty, so callers check that field first.
 */
#include "tools/promotion-service/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>

namespace promotion_service {

namespace {

// One deleter type for the OpenSSL objects used here; the overload is picked by the pointer's
// type.
struct Freer {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};

// The certificate is given as both issuer and subject because it signs itself. X509_add_ext stores
// a copy, so ext still has to be freed here; -1 appends it at the end.
bool AddExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Freer> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

}  // namespace

SelfSignedCertificate MakeSelfSignedCertificate(const std::string& folder, const std::string& name)
{
    std::unique_ptr<EVP_PKEY, Freer> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, Freer> cert(X509_new());
    if (!key || !cert) return {{}, {}, "OpenSSL could not make a key or a certificate"};
    // The field counts from zero, so 2 means version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    // Certificates of one run get different serials.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), long(std::hash<std::string>{}(folder + name) & 0x7fffffff));
    // Starting an hour back tolerates a small clock difference. The end is 24 hours from now, so a
    // service left running longer needs a restart for a new certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1,
                               0);
    // Copies the subject, so it must follow the name entries above. Equal names mark the
    // certificate as self-issued.
    X509_set_issuer_name(cert.get(), subject);
    // CA:TRUE lets the client use this file as its own trust root, and the alternative names match
    // the address clients connect to. Signing comes last.
    bool ok = AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
              AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
              X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;

    SelfSignedCertificate out{folder + "/" + name + "-cert.pem", folder + "/" + name + "-key.pem", {}};
    // Existing files of the same name are overwritten. Both are closed on return, so their
    // contents are complete when the caller loads them.
    std::unique_ptr<BIO, Freer> certBio(BIO_new_file(out.certFile.c_str(), "w"));
    std::unique_ptr<BIO, Freer> keyBio(BIO_new_file(out.keyFile.c_str(), "w"));
    ok = ok && certBio && keyBio && PEM_write_bio_X509(certBio.get(), cert.get()) == 1 &&
         PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (!ok) return {{}, {}, "OpenSSL could not make the certificate " + name};
    return out;
}

}  // namespace promotion_service
