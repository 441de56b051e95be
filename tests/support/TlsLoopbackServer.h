/*
 * The constructor writes a certificate and its key to disk, loads both into an https server, binds
 * a free port and serves from its own thread until the destructor stops and joins it. set() may be
 * called while the server runs: it and the request handler share the reply table under one mutex.
 * A path with no reply gets a 404.
 */
#pragma once
// An https server on 127.0.0.1 with a certificate made for the test (a fresh key, self-signed, for
// the address 127.0.0.1), written to a PEM file the web client can be told to trust. Replies are
// set per path as for LoopbackServer.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class TlsLoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;  // a redirect to this address when set
    };

    /// `folder`: where the certificate and key files are written.
    explicit TlsLoopbackServer(const std::string& folder)
        : certificate_(folder + "/loopback-cert.pem"), key_(folder + "/loopback-key.pem") {
        // Must come before the server is made, which reads both files by name.
        makeCertificate();
        server_ = std::make_unique<httplib::SSLServer>(certificate_.c_str(), key_.c_str());
        server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = replies_.find(req.path);
            if (it == replies_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            // The status is not changed here, so a redirect needs a 3xx status in the Reply as
            // well; with the default 200 the client gets a plain answer carrying a Location
            // header.
            if (!it->second.location.empty()) res.set_header("Location", it->second.location);
            res.set_content(it->second.body, "text/plain");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Once this returns, a test can connect at once, and stop() in the destructor finds a
        // running server to end.
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsLoopbackServer() {
        server_->stop();
        // The thread's function uses server_, so it has to end before the members are destroyed.
        if (thread_.joinable()) thread_.join();
    }
    TlsLoopbackServer(const TlsLoopbackServer&) = delete;
    TlsLoopbackServer& operator=(const TlsLoopbackServer&) = delete;

    bool valid() const { return server_ && server_->is_valid() && port_ > 0; }
    /// The PEM file to trust.
    const std::string& certificateFile() const { return certificate_; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    void set(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
    }

private:
    void makeCertificate() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        // Versions count from zero, so 2 means X.509 v3, the one that allows the extensions added
        // below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago, so a small clock difference does not make it "not yet valid";
        // it runs out an hour from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, and the key signs its own certificate: that is
        // what makes it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        // Clients that connect by address match it against an IP entry here, not against the
        // common name.
        addExtension(cert, &context, NID_subject_alt_name, "IP:127.0.0.1");
        // Marked as an authority so that it can serve as the trusted root for itself.
        addExtension(cert, &context, NID_basic_constraints, "critical,CA:TRUE");
        // The signature covers all fields and extensions, so nothing may be changed after this.
        X509_sign(cert, key, EVP_sha256());
        if (FILE* out = std::fopen(certificate_.c_str(), "w")) {
            PEM_write_X509(out, cert);
            std::fclose(out);
        }
        if (FILE* out = std::fopen(key_.c_str(), "w")) {
            PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
            std::fclose(out);
        }
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    static void addExtension(X509* cert, X509V3_CTX* context, int nid, const char* value) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
        // The certificate takes a copy (-1 appends it at the end), so the extension is still ours
        // to free.
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }

    std::string certificate_;
    std::string key_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
};
